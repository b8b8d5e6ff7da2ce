/*
 * Owns the objects the windowed program has once. The folders, unit choices, company data and
 * owner are set up in the constructor. The coil makers, equipment, help window and printer are
 * made on their first call and kept while the context lives. Every message goes through messages_,
 * which forwards it to a replaceable target.
 */
#include "util/AppContext.h"

#include "equipment/CoilMakers.h"
#include "simulation/UnitEquipment.h"
#include "util/HelpForm.h"

#include <QPrinter>

#include <exception>

namespace pelkaron {

TAppContext::TAppContext(const TFolderInputs& inputs) : TAppContext(TStandardFolders(inputs)) {}

TAppContext::TAppContext(TStandardFolders folders) : folders_(std::move(folders))
{
    // The target must be set before anything can send a message, because TRoutedMessages calls
    // through target unchecked.
    messages_.target = &boxes_;
    units_.LoadUnitSettings(folders_.UserStore());
    company_ = TCompanyData::Read(folders_);
    owner_ = folders_.RegisteredOwner();
}

TAppContext::~TAppContext() = default;

TCoilMakers& TAppContext::Makers()
{
    if (!makers_)
        makers_ = std::make_unique<TCoilMakers>(folders_.SharedFiles().File(TCoilMakers::kFileName), messages_);
    return *makers_;
}

TUnitEquipment& TAppContext::Equipment()
{
    if (!equipment_) {
        // Calls Makers(), so the coil makers database is created first if needed.
        equipment_ = std::make_unique<TUnitEquipment>(folders_.SharedData(), Makers(), messages_);
        // The data folder is searched before the user's folder. The user's folder may be an empty
        // string.
        equipment_->Comp().SetDataPaths({folders_.SharedData(), UserCompressorFolder()});
    }
    return *equipment_;
}

std::string TAppContext::UserCompressorFolder() const
{
    const std::string& user = folders_.UserSharedData();
    // "Compressors/" is appended directly, so the user folder is expected to end in a separator.
    // No user folder gives an empty string.
    return user.empty() ? std::string() : user + "Compressors/";
}

THelpForm& TAppContext::Help()
{
    if (!help_) {
        help_ = std::make_unique<THelpForm>(folders_.SharedData() + "help/", messages_);
        help_->KeepPlacement(folders_.UserStore());
    }
    return *help_;
}

QPrinter& TAppContext::Printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool TAppContext::SaveUnitSettings()
{
    try {
        // Opens a fresh store. Any std::exception, not only a write error, ends in false.
        TSettingsStore store = folders_.UserStore();
        units_.SaveUnitSettings(store);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace pelkaron
