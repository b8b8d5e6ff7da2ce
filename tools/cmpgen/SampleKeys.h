#pragma once
// The keys of one section of a sample description (INI text), falling back to
// its [File] section, with errors that name the section and the key.

#include "persist/IniDocument.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelkaron::cmpgen {

/// Keys of a section, falling back to the [File] section.
class SampleKeys {
public:
    SampleKeys(const TIniDocument& doc, std::string section) : doc_(doc), section_(std::move(section)) {}

    const std::string* Find(std::string_view key) const;
    std::string Text(std::string_view key, std::string def = {}) const;
    /// The number of a key; def when the key is missing.
    double Float(std::string_view key, double def) const;
    /// The number of a key that must be there.
    double Required(std::string_view key) const;
    /// "a, b, c" (or "a:b, c:d") as numbers; empty when the key is missing.
    std::vector<double> Floats(std::string_view key) const;
    /// Throws std::runtime_error "[section] key: what".
    [[noreturn]] void Fail(std::string_view key, const std::string& what) const;

private:
    const TIniDocument& doc_;
    std::string section_;
};

} // namespace pelkaron::cmpgen
