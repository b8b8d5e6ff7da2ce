/*
 * Loads the letterhead values from the company settings store into a key-to-value map with one
 * entry per listed key. Lookups return an empty string for any key that is absent.
 */
#include "persist/CompanyData.h"

#include "persist/StandardFolders.h"

namespace pelkaron {

const char* const TCompanyData::kKeys[12] = {"company", "description", "logo", "addr1", "addr2", "code",
                                             "country", "email",       "web",  "tel",   "fax",   "user"};

TCompanyData TCompanyData::Read(const TStandardFolders& folders)
{
    TCompanyData data;
    const TSettingsStore store = folders.CompanyStore();
    for (const char* key : kKeys) {
        std::string def;
        // Only "company" and "logo" get non-empty defaults. The "company" default is the section
        // name itself.
        if (std::string(key) == "company")
            def = kCompanySection;
        else if (std::string(key) == "logo")
            def = folders.DefaultLogoFile();
        data.values[key] = store.ReadString(kCompanySection, key, def);
    }
    return data;
}

const std::string& TCompanyData::Value(const std::string& key) const
{
    // A function-local static lets a miss return a reference that stays valid after the call.
    static const std::string empty;
    const auto it = values.find(key);
    return it == values.end() ? empty : it->second;
}

} // namespace pelkaron
