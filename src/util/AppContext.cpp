#include "util/AppContext.h"

#include <exception>

namespace pelkaron {

TAppContext::TAppContext(const TFolderInputs& inputs) : folders_(inputs)
{
    units_.LoadUnitSettings(folders_.UserStore());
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
