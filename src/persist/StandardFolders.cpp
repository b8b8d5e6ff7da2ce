/*
 * Works out where the program's settings, documents, user data and shared data live, from a
 * TFolderInputs snapshot of environment, account and executable path. It follows the XDG variables
 * and falls back to the home folder. SystemInputs gathers that snapshot from the running process,
 * the constructor resolves every folder once, and the Find statics repeat single lookups without
 * building the object. StoreOf maps backslash-style settings key paths onto INI files in the
 * settings folder, and each store accessor opens a fresh TSettingsStore through it.
 */
#include "persist/StandardFolders.h"

#include "base/FileUtil.h"
#include "persist/IniDocument.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace pelkaron {

namespace fs = std::filesystem;

namespace {

const char* const kMaker = "Dorvaquinex";

/// path with exactly one "/" at the end ("" stays "").
std::string WithSlash(std::string path)
{
    // Only one slash is added: a path already ending in "/" is left alone, and "" stays "" so
    // callers can test for no folder.
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

std::string EnvValue(const TFolderInputs& in, const std::string& name)
{
    auto it = in.environment.find(name);
    return it == in.environment.end() ? std::string() : it->second;
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    // Any filesystem error counts as not a folder.
    return !path.empty() && fs::is_directory(path, ec);
}

/// The value of name in user-dirs.dirs: lines NAME="$HOME/sub" or NAME="/abs".
/// Empty when the file, the line or a usable value is missing.
std::string UserDir(const std::string& dirsFile, std::string_view name, const std::string& home)
{
    auto text = ReadFileBytes(dirsFile);
    if (!text)
        return {};
    std::string_view rest = *text;
    while (!rest.empty()) {
        // The last line may lack a newline; nl is then npos and substr takes the rest.
        size_t nl = rest.find('\n');
        std::string_view line = Trim(rest.substr(0, nl));
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        if (line.empty() || line.front() == '#')
            continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos || Trim(line.substr(0, eq)) != name)
            continue;
        std::string_view v = Trim(line.substr(eq + 1));
        // The first line with the wanted name decides: an unquoted value gives "", and no later
        // line is tried.
        if (v.size() < 2 || v.front() != '"' || v.back() != '"')
            return {};
        v = v.substr(1, v.size() - 2);
        // $HOME must stand alone or be followed by "/". With home "/home/u/", "$HOME/Documents"
        // gives "/home/u/Documents/" and "$HOME" gives "/home/u/", while "$HOMEX" falls through to
        // the absolute-path test and gives "".
        if (v.substr(0, 5) == "$HOME" && (v.size() == 5 || v[5] == '/'))
            return home.empty() ? std::string()
                                : WithSlash(WithSlash(home) + std::string(v.substr(v.size() == 5 ? 5 : 6)));
        if (!v.empty() && v.front() == '/')
            return WithSlash(std::string(v));
        // A relative value that does not start with $HOME is not used.
        return {};
    }
    return {};
}

std::string FileStem(std::string_view path)
{
    size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    size_t dot = path.rfind('.');
    // dot > 0 keeps a name that starts with a dot whole: "/opt/x/Tool.bin" gives "Tool", and ".rc"
    // stays ".rc".
    if (dot != std::string_view::npos && dot > 0)
        path = path.substr(0, dot);
    return std::string(path);
}

/// The home folder, with a final "/" ("" when none is known).
std::string HomeOf(const TFolderInputs& in)
{
    // $HOME takes precedence over the account's home folder.
    std::string home = EnvValue(in, "HOME");
    if (home.empty())
        home = in.accountHome;
    return WithSlash(home);
}

/// The configuration folder ($XDG_CONFIG_HOME or <home>.config), with a final
/// "/" ("" when there is none).
std::string ConfigOf(const TFolderInputs& in, const std::string& home)
{
    std::string config = EnvValue(in, "XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/') // relative values are invalid
        config = home.empty() ? std::string() : home + ".config";
    return WithSlash(config);
}

/// The data folder ($XDG_DATA_HOME or <home>.local/share), with a final "/"
/// ("" when there is none).
std::string DataHomeOf(const TFolderInputs& in, const std::string& home)
{
    std::string data = EnvValue(in, "XDG_DATA_HOME");
    if (data.empty() || data.front() != '/') // relative values are invalid
        data = home.empty() ? std::string() : home + ".local/share";
    return WithSlash(data);
}

/// The store of a key path in the settings folder (see OpenStore).
TSettingsStore StoreOf(const std::string& settingsFolder, std::string_view keyPath)
{
    std::vector<std::string> parts;
    size_t pos = 0;
    // The <= lets the loop run once more so that a last part without a trailing separator is
    // taken. Empty parts from doubled or trailing separators are dropped, so "Software\A\Common\"
    // gives three parts.
    while (pos <= keyPath.size()) {
        size_t end = keyPath.find_first_of("\\/", pos);
        if (end == std::string_view::npos)
            end = keyPath.size();
        if (end > pos)
            parts.emplace_back(keyPath.substr(pos, end - pos));
        pos = end + 1;
    }
    CaseInsensitiveEqual same;
    // With no settings folder, every key path throws, even one that would otherwise map to a file.
    if (settingsFolder.empty())
        throw std::invalid_argument("No settings folder for " + std::string(keyPath));
    // A lone "Software" in any letter case, as CaseInsensitiveEqual compares it, maps to
    // Company.ini.
    if (parts.size() == 1 && same(parts[0], "Software"))
        return TSettingsStore(settingsFolder + "Company.ini");
    // A third part of "." or ".." is rejected, so the file name cannot point at the settings
    // folder or its parent. Any letter case of "Common" becomes Common.ini, and any other name
    // becomes <name>.ini.
    if (parts.size() == 3 && same(parts[0], "Software") && same(parts[1], kMaker) && parts[2] != "." &&
        parts[2] != "..") {
        if (same(parts[2], "Common"))
            return TSettingsStore(settingsFolder + "Common.ini");
        return TSettingsStore(settingsFolder + parts[2] + ".ini");
    }
    throw std::invalid_argument("Unknown settings key path " + std::string(keyPath));
}

std::string UserKeyPath(const std::string& programName)
{
    return std::string("Software\\") + kMaker + "\\" + programName;
}

} // namespace

TSettingsStore TStandardFolders::FindUserStore(const TFolderInputs& in)
{
    const std::string config = ConfigOf(in, HomeOf(in));
    // Without a configuration folder, the empty settings folder makes StoreOf throw.
    return StoreOf(config.empty() ? std::string() : config + kMaker + "/", UserKeyPath(in.programName));
}

std::string TStandardFolders::FindUserSharedData(const TFolderInputs& in)
{
    const std::string dataHome = DataHomeOf(in, HomeOf(in));
    return dataHome.empty() ? std::string() : dataHome + kMaker + "/" + in.programName + "/";
}

std::string TStandardFolders::FindSharedData(const TFolderInputs& in)
{
    const fs::path exe(in.executablePath);
    std::string installed = WithSlash(
        (exe.parent_path().parent_path() / "share" / "pelkaron").lexically_normal().generic_string());
    const std::string fromEnvironment = EnvValue(in, "PELKARON_DATA");
    // Precedence runs as follows: the PELKARON_DATA variable first, then the installed share
    // folder when the executable sits in a "bin" folder and that share folder exists. After that
    // comes the source data folder, and last the installed path even if it is missing.
    if (!fromEnvironment.empty())
        return WithSlash(fromEnvironment);
    if (exe.parent_path().filename() == "bin" && IsFolder(installed))
        return installed;
    if (IsFolder(in.sourceDataDir))
        return WithSlash(fs::path(in.sourceDataDir).generic_string());
    return installed;
}

TStandardFolders::TStandardFolders(const TFolderInputs& in) : programName_(in.programName)
{
    home_ = HomeOf(in);
    const std::string config = ConfigOf(in, home_);
    settingsFolder_ = config.empty() ? std::string() : config + kMaker + "/";

    const std::string dirsFile = config + "user-dirs.dirs";
    desktop_ = UserDir(dirsFile, "XDG_DESKTOP_DIR", home_);
    if (desktop_.empty())
        desktop_ = home_;
    documents_ = UserDir(dirsFile, "XDG_DOCUMENTS_DIR", home_);
    if (documents_.empty())
        documents_ = home_;
    // Documents can only be empty here when home is empty too.
    if (documents_.empty())
        throw std::runtime_error("Could not find My Documents folder location.");

    const fs::path exe(in.executablePath);
    programFolder_ = WithSlash(exe.parent_path().generic_string());

    userData_ = documents_ + kMaker + "/" + programName_ + "/";
    std::error_code ec;
    // The error is ignored and the result checked instead; if the folder cannot be made, user data
    // falls back to the program folder.
    fs::create_directories(userData_, ec);
    if (!IsFolder(userData_))
        userData_ = programFolder_;

    sharedData_ = FindSharedData(in);
    const std::string dataHome = DataHomeOf(in, home_);
    userSharedData_ = dataHome.empty() ? std::string() : dataHome + kMaker + "/" + programName_ + "/";

    // The full name is the account's comment field up to the first comma, so "Full Name,Room 4"
    // gives "Full Name"; when that is empty the login name is used.
    std::string fullName = in.accountFullName.substr(0, in.accountFullName.find(','));
    owner_ = std::string(Trim(fullName));
    if (owner_.empty())
        owner_ = in.accountName;
}

TFolderInputs TStandardFolders::SystemInputs()
{
    TFolderInputs in;
    // Only these four variables are copied, so any other variable the object should see has to be
    // added here.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "PELKARON_DATA"})
        if (const char* v = std::getenv(name))
            in.environment[name] = v;
    // The account record is read into a fixed 16 KiB buffer; if the lookup fails or finds no
    // entry, the account fields stay empty.
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr) {
        in.accountHome = pw.pw_dir ? pw.pw_dir : "";
        in.accountName = pw.pw_name ? pw.pw_name : "";
        in.accountFullName = pw.pw_gecos ? pw.pw_gecos : "";
    }
    std::error_code ec;
    // On error the executable path stays empty, and the program folder derived from it is then ""
    // as well.
    in.executablePath = fs::read_symlink("/proc/self/exe", ec).generic_string();
#ifdef PELKARON_SOURCE_DATA_DIR
    in.sourceDataDir = PELKARON_SOURCE_DATA_DIR;
#endif
    return in;
}

std::string TStandardFolders::ProgramIniFile() const { return settingsFolder_ + programName_ + ".program.ini"; }

std::string TStandardFolders::DefaultLogoFile() const { return sharedData_ + "ReportLogo.gif"; }

std::string TStandardFolders::SettingsPath(std::string_view programFile) const
{
    // A program file maps to its stem, so "/opt/x/Tool.bin" gives the key path of "Tool", and ""
    // gives this program's own key path.
    return UserKeyPath(programFile.empty() ? programName_ : FileStem(programFile));
}

TSettingsStore TStandardFolders::OpenStore(std::string_view keyPath) const { return StoreOf(settingsFolder_, keyPath); }

TSettingsStore TStandardFolders::UserStore() const { return OpenStore(SettingsPath()); }

TSettingsStore TStandardFolders::SharedStore() const
{
    // The trailing backslash only leaves an empty part, which StoreOf drops, so this maps to
    // Common.ini.
    return OpenStore(std::string("Software\\") + kMaker + "\\Common\\");
}

TSettingsStore TStandardFolders::CompanyStore() const { return OpenStore("Software\\"); }

std::pair<std::string, std::string> TStandardFolders::RegisteredOwner() const
{
    // The owner comes from the account, while the organization is read from the company store on
    // each call and is "" when unset.
    return {owner_, CompanyStore().ReadString(kCompanySection, "company", "")};
}

} // namespace pelkaron
