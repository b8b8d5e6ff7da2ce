#pragma once
// TAppContext: the objects the windowed program has once, created in main()
// and handed to every window that needs them: the standard folders (with the
// settings stores), the application-wide unit choices, the message boxes, the
// coil makers database and the equipment of the unit being designed (its
// refrigerant library, compressor, condenser coil and unit). Tests build their
// own context on scratch folders.

#include "persist/CompanyData.h"
#include "persist/StandardFolders.h"
#include "units/UnitSettings.h"
#include "util/controls/MessageBoxSink.h"

#include <memory>

class QPrinter;

namespace pelkaron {

class TCoilMakers;
class THelpForm;
class TUnitEquipment;

class TAppContext {
public:
    /// Computes the standard folders from inputs and loads the unit choices
    /// from the per-user store. Throws std::runtime_error when no documents
    /// or home folder is known.
    explicit TAppContext(const TFolderInputs& inputs);
    /// The same over folders already computed (start-up computes them first
    /// to merge delivered data files before anything reads them). Also reads
    /// the company letterhead and the registered owner.
    explicit TAppContext(TStandardFolders folders);
    ~TAppContext();

    TAppContext(const TAppContext&) = delete;
    TAppContext& operator=(const TAppContext&) = delete;

    const TStandardFolders& Folders() const { return folders_; }
    /// The per-user settings store (window placement, own values, "Units").
    TSettingsStore UserStore() const { return folders_.UserStore(); }
    /// The company letterhead values, read when the context was made.
    const TCompanyData& Company() const { return company_; }
    /// (owner, organization) of the account, read when the context was made.
    const std::pair<std::string, std::string>& RegisteredOwner() const { return owner_; }
    /// The application-wide unit choices.
    TUnitSettings& Units() { return units_; }
    /// Where windows send their messages (message boxes).
    MessageSink& Messages() { return messages_; }
    /// Sends every message of the context's windows and objects to sink
    /// instead (tests record them); nullptr brings the message boxes back.
    void SetMessageSink(MessageSink* sink) { messages_.target = sink ? sink : &boxes_; }

    /// The coil makers database of the shared data folder.
    TCoilMakers& Makers();
    /// The program's one refrigerant library, compressor (over the data
    /// folder's compressor files and the user's own), condenser coil and
    /// condensing unit; made on first use.
    TUnitEquipment& Equipment();
    /// The user's own compressor files (imported ones, say), searched after
    /// the data folder: "Compressors/" in the user's data folder for shared
    /// files (empty when there is none). Never the installed data folder,
    /// which is read-only.
    std::string UserCompressorFolder() const;

    /// The help window over the shared data folder's help/ pages; made on first use.
    THelpForm& Help();
    /// The program's printer: the main window's "Printer Set&up..." sets its
    /// page, and the report preview prints with it; made on first use.
    QPrinter& Printer();

    /// Writes the unit choices to the per-user store; false when it cannot be written.
    bool SaveUnitSettings();

private:
    TStandardFolders folders_;
    TUnitSettings units_;
    TCompanyData company_;
    std::pair<std::string, std::string> owner_;
    /// Passes every message on to target.
    struct TRoutedMessages : MessageSink {
        MessageSink* target = nullptr;
        void ShowMessage(const std::string& text) override { target->ShowMessage(text); }
    };
    TMessageBoxSink boxes_;
    TRoutedMessages messages_;
    std::unique_ptr<TCoilMakers> makers_;
    std::unique_ptr<TUnitEquipment> equipment_;
    std::unique_ptr<THelpForm> help_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace pelkaron
