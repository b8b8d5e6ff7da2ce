#pragma once
// The company letterhead values of the company store (section "Dorvaquinex"),
// read once at start-up and kept for the run.

#include <map>
#include <string>

namespace pelkaron {

class TStandardFolders;

struct TCompanyData {
    /// The keys of the section, in the order they are listed.
    static const char* const kKeys[12];

    /// key → value for every key of kKeys (missing keys take their defaults:
    /// "company" the maker's name, "logo" the default logo file, the others "").
    std::map<std::string, std::string> values;

    static TCompanyData Read(const TStandardFolders& folders);
    const std::string& Value(const std::string& key) const;
};

} // namespace pelkaron
