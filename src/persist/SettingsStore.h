#pragma once
// A settings store: sections of named values (string, integer, boolean,
// float) kept for one user. On Linux each store is one INI file under the
// user's configuration folder; the program opens the store for one operation
// and lets it go, so only the file persists.

#include "base/ValueStore.h"

#include <string>

namespace pelkaron {

class TSettingsStore : public TValueStore {
public:
    /// A store backed by the INI file at iniPath (created on the first write).
    explicit TSettingsStore(std::string iniPath);

    const std::string& FileName() const { return path_; }

    /// Reads give def when the section or key is missing or does not convert.
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    int ReadInteger(const std::string& section, const std::string& key, int def) const override;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    double ReadFloat(const std::string& section, const std::string& key, double def) const;

    /// Writes replace the file atomically; a failure throws EFileWriteError
    /// ("Unable to write to <file>").
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value) override;
    void WriteBool(const std::string& section, const std::string& key, bool value);
    void WriteFloat(const std::string& section, const std::string& key, double value);

    void EraseSection(const std::string& section);
    bool SectionExists(const std::string& section) const;

private:
    std::string path_;
};

} // namespace pelkaron
