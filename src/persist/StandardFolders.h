#pragma once
// The folders every part of the program works with, and where its settings
// stores live. Computed once by the program from the environment and handed
// to whoever needs them; tests build them from explicit inputs.
//
// Linux forms (all folders end with "/"):
//   settings folder    $XDG_CONFIG_HOME/Dorvaquinex/ (XDG_CONFIG_HOME defaults to ~/.config)
//   per-user store     <settings folder><program name>.ini
//   shared store       <settings folder>Common.ini
//   company store      <settings folder>Company.ini, section "Dorvaquinex"
//   program INI file   <settings folder><program name>.program.ini
//   desktop, documents XDG_DESKTOP_DIR / XDG_DOCUMENTS_DIR of user-dirs.dirs, else the home folder
//   user data folder   <documents>Dorvaquinex/<program name>/ (made when missing),
//                      else the program folder
//   shared data folder $PELKARON_DATA, else <prefix>/share/pelkaron/ beside the
//                      program's bin/, else the source tree's data/ folder
//   user copies of     $XDG_DATA_HOME/Dorvaquinex/<program name>/ (XDG_DATA_HOME
//   shared files       defaults to ~/.local/share): read before the shipped
//                      file, written instead of it (persist/DataOverlay.h)

#include "persist/DataOverlay.h"
#include "persist/SettingsStore.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace pelkaron {

/// The company store's section (letterhead data read at start-up).
inline constexpr const char* kCompanySection = "Dorvaquinex";

/// What the standard folders are computed from.
struct TFolderInputs {
    /// Environment variables consulted: HOME, XDG_CONFIG_HOME, XDG_DATA_HOME,
    /// PELKARON_DATA.
    std::map<std::string, std::string> environment;
    /// The home folder of the account database, used when HOME is unset.
    std::string accountHome;
    /// The login name and the full name field (GECOS) of the account.
    std::string accountName;
    std::string accountFullName;
    /// Full path of the running program file.
    std::string executablePath;
    /// The source tree's data folder (for runs from a build folder).
    std::string sourceDataDir;
    /// The name the settings and data folders are named after.
    std::string programName = "Pelkaron";
};

/// The standard folders and the settings stores of one program run.
class TStandardFolders {
public:
    /// Computes every folder; makes the user data folder when it is missing.
    /// Throws std::runtime_error "Could not find My Documents folder location."
    /// when neither a documents folder nor a home folder is known.
    explicit TStandardFolders(const TFolderInputs& inputs);

    /// The inputs of this process: its environment, its account, /proc/self/exe.
    static TFolderInputs SystemInputs();

    /// The shared data folder alone (see SharedData), found without creating
    /// any folder: for the command line, which needs nothing else.
    static std::string FindSharedData(const TFolderInputs& inputs);
    /// The per-user settings store alone (see UserStore), found without
    /// creating any folder or file; throws std::invalid_argument when no
    /// settings folder is known (neither a home nor XDG_CONFIG_HOME).
    static TSettingsStore FindUserStore(const TFolderInputs& inputs);
    /// The folder of the user copies of shared files (see UserSharedData),
    /// found without creating it; "" when no home is known.
    static std::string FindUserSharedData(const TFolderInputs& inputs);

    const std::string& Home() const { return home_; }
    const std::string& Desktop() const { return desktop_; }
    const std::string& MyDocuments() const { return documents_; }
    /// Folder of the running program file.
    const std::string& ProgramFolder() const { return programFolder_; }
    const std::string& ProgramName() const { return programName_; }
    /// The user's own data: <documents>Dorvaquinex/<program name>/.
    const std::string& UserData() const { return userData_; }
    /// Data shared by the maker's programs: compressor files, RefLib8.rdf,
    /// CoilMakers.xml, Regions.idx.
    const std::string& SharedData() const { return sharedData_; }
    /// Where the user copies of shared files go:
    /// $XDG_DATA_HOME/Dorvaquinex/<program name>/ (not made until a file is written).
    const std::string& UserSharedData() const { return userSharedData_; }
    /// The overlay rule over SharedData() and UserSharedData(): every shared
    /// file is read through it and written through it.
    TDataOverlay SharedFiles() const { return TDataOverlay(sharedData_, userSharedData_); }
    /// Folder of the settings files.
    const std::string& SettingsFolder() const { return settingsFolder_; }
    /// The program's own INI file (INI-placed windows, "Data files" list).
    std::string ProgramIniFile() const;
    /// The company logo used when the company store names none.
    std::string DefaultLogoFile() const;

    /// "Software\Dorvaquinex\" + the file name of programFile without folder and
    /// extension (the program name when programFile is empty).
    std::string SettingsPath(std::string_view programFile = {}) const;
    /// The store of a key path: "Software\Dorvaquinex\<name>" (the per-user
    /// store of a program, "Common" the shared store) or "Software" (the
    /// company store). "\" and "/" both separate; names ignore letter case.
    /// Throws std::invalid_argument for any other key path.
    TSettingsStore OpenStore(std::string_view keyPath) const;
    TSettingsStore UserStore() const;
    TSettingsStore SharedStore() const;
    TSettingsStore CompanyStore() const;

    /// (owner, organization): the account's full name (its login name when the
    /// full name is empty) and the company store's "company" value ("" if none).
    std::pair<std::string, std::string> RegisteredOwner() const;

private:
    std::string home_;
    std::string desktop_;
    std::string documents_;
    std::string programFolder_;
    std::string programName_;
    std::string userData_;
    std::string sharedData_;
    std::string userSharedData_;
    std::string settingsFolder_;
    std::string owner_;
};

} // namespace pelkaron
