#pragma once
// TAppContext: the objects the windowed program has once, created in main()
// and handed to every window that needs them: the standard folders (with the
// settings stores), the application-wide unit choices, the message boxes, the
// coil makers database and the equipment of the unit being designed (its
// refrigerant library, compressor, condenser coil and unit). Tests build their
// own context on scratch folders.

#include "util/controls/MessageBoxSink.h"
#include "persist/StandardFolders.h"
#include "units/UnitSettings.h"

#include <memory>

namespace pelkaron {

class TCoilMakers;
class TUnitEquipment;

class TAppContext {
public:
    /// Computes the standard folders from inputs and loads the unit choices
    /// from the per-user store. Throws std::runtime_error when no documents
    /// or home folder is known.
    explicit TAppContext(const TFolderInputs& inputs);
    ~TAppContext();

    TAppContext(const TAppContext&) = delete;
    TAppContext& operator=(const TAppContext&) = delete;

    const TStandardFolders& Folders() const { return folders_; }
    /// The per-user settings store (window placement, own values, "Units").
    TSettingsStore UserStore() const { return folders_.UserStore(); }
    /// The application-wide unit choices.
    TUnitSettings& Units() { return units_; }
    /// Where windows send their messages (message boxes).
    MessageSink& Messages() { return messages_; }

    /// The coil makers database of the shared data folder.
    TCoilMakers& Makers();
    /// The program's one refrigerant library, compressor (over the data
    /// folder's compressor files), condenser coil and condensing unit; made
    /// on first use.
    TUnitEquipment& Equipment();

    /// Writes the unit choices to the per-user store; false when it cannot be written.
    bool SaveUnitSettings();

private:
    TStandardFolders folders_;
    TUnitSettings units_;
    TMessageBoxSink messages_;
    std::unique_ptr<TCoilMakers> makers_;
    std::unique_ptr<TUnitEquipment> equipment_;
};

} // namespace pelkaron
