#include "simulation/UnitEquipment.h"

#include <filesystem>

namespace pelkaron {

namespace {

std::string DataFile(const std::string& folder, const char* name)
{
    return (std::filesystem::path(folder) / name).string();
}

} // namespace

TUnitEquipment::TUnitEquipment(const std::string& dataFolder, TCoilMakers& makers, MessageSink& messages)
    : lib_(DataFile(dataFolder, "RefLib8.rdf")), comp_(lib_, messages),
      coil_(lib_, &makers, kDefaultMaker, TCondCoil::kDefaultSubcooling, kDefaultCondenser, kDefaultTubeCode),
      unit_(lib_, comp_, coil_)
{
    comp_.SetDataPath(dataFolder);
    comp_.LoadByName(kDefaultCompModel);
}

} // namespace pelkaron
