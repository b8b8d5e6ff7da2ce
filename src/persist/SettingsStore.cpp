/*
 * Wraps one INI file path. Each read and write opens a fresh TIniFile on path_, so the object
 * holds no values of its own and every call sees the file as it is at that moment. Writes first
 * create the file's folder, which lets the first write of a new user succeed.
 */
#include "persist/SettingsStore.h"

#include "persist/IniFile.h"

#include <filesystem>
#include <system_error>

namespace pelkaron {

namespace {

/// The store's folder is made on the first write (a fresh user has none).
TIniFile ForWriting(const std::string& path)
{
    std::error_code ec;
    // A bare file name has no parent folder, so nothing is created for it.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec); // a failure shows in the write
    return TIniFile(path);
}

} // namespace

TSettingsStore::TSettingsStore(std::string iniPath) : path_(std::move(iniPath)) {}

std::string TSettingsStore::ReadString(const std::string& section, const std::string& key, const std::string& def) const
{
    return TIniFile(path_).ReadString(section, key, def);
}

int TSettingsStore::ReadInteger(const std::string& section, const std::string& key, int def) const
{
    return TIniFile(path_).ReadInteger(section, key, def);
}

bool TSettingsStore::ReadBool(const std::string& section, const std::string& key, bool def) const
{
    return TIniFile(path_).ReadBool(section, key, def);
}

double TSettingsStore::ReadFloat(const std::string& section, const std::string& key, double def) const
{
    return TIniFile(path_).ReadFloat(section, key, def);
}

void TSettingsStore::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    ForWriting(path_).WriteString(section, key, value);
}

void TSettingsStore::WriteInteger(const std::string& section, const std::string& key, int value)
{
    ForWriting(path_).WriteInteger(section, key, value);
}

void TSettingsStore::WriteBool(const std::string& section, const std::string& key, bool value)
{
    ForWriting(path_).WriteBool(section, key, value);
}

void TSettingsStore::WriteFloat(const std::string& section, const std::string& key, double value)
{
    ForWriting(path_).WriteFloat(section, key, value);
}

// Unlike the writes, erasing a section does not create the folder.
void TSettingsStore::EraseSection(const std::string& section) { TIniFile(path_).EraseSection(section); }

bool TSettingsStore::SectionExists(const std::string& section) const { return TIniFile(path_).SectionExists(section); }

} // namespace pelkaron
