#include "util/AppContext.h"

#include "equipment/CoilMakers.h"
#include "simulation/UnitEquipment.h"

#include <exception>

namespace pelkaron {

TAppContext::TAppContext(const TFolderInputs& inputs) : folders_(inputs)
{
    units_.LoadUnitSettings(folders_.UserStore());
}

TAppContext::~TAppContext() = default;

TCoilMakers& TAppContext::Makers()
{
    if (!makers_)
        makers_ = std::make_unique<TCoilMakers>(folders_.SharedData() + std::string(TCoilMakers::kFileName), messages_);
    return *makers_;
}

TUnitEquipment& TAppContext::Equipment()
{
    if (!equipment_)
        equipment_ = std::make_unique<TUnitEquipment>(folders_.SharedData(), Makers(), messages_);
    return *equipment_;
}

bool TAppContext::SaveUnitSettings()
{
    try {
        TSettingsStore store = folders_.UserStore();
        units_.SaveUnitSettings(store);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace pelkaron
