/*
 * Builds one condensing unit's equipment: both public constructors delegate to a private one that
 * either borrows a shared coil makers database or owns one read from the data folder, then
 * constructs library, compressor, coil and unit in member order, each referring to those before
 * it.
 */
#include "simulation/UnitEquipment.h"

#include "equipment/CoilMakers.h"

#include <filesystem>

namespace pelkaron {

namespace {

std::string DataFile(const std::string& folder, std::string_view name)
{
    return (std::filesystem::path(folder) / name).string();
}

} // namespace

TUnitEquipment::TUnitEquipment(const std::string& dataFolder, TCoilMakers& makers, MessageSink& messages)
    : TUnitEquipment(dataFolder, nullptr, &makers, messages)
{}

TUnitEquipment::TUnitEquipment(const std::string& dataFolder, MessageSink& messages)
    : TUnitEquipment(dataFolder,
                     std::make_unique<TCoilMakers>(DataFile(dataFolder, TCoilMakers::kFileName), messages, true),
                     nullptr, messages)
{}

TUnitEquipment::TUnitEquipment(const std::string& dataFolder, std::unique_ptr<TCoilMakers> ownMakers,
                               TCoilMakers* makers, MessageSink& messages)
    : ownMakers_(std::move(ownMakers)), lib_(DataFile(dataFolder, "RefLib8.rdf")), comp_(lib_, messages),
      coil_(lib_, makers != nullptr ? makers : ownMakers_.get(), kDefaultMaker, TCondCoil::kDefaultSubcooling,
            kDefaultCondenser, kDefaultTubeCode),
      unit_(lib_, comp_, coil_)
{
    // The compressor is loaded with the default model from the data folder's files only after
    // every member exists.
    comp_.SetDataPath(dataFolder);
    comp_.LoadByName(kDefaultCompModel);
}

TUnitEquipment::~TUnitEquipment() = default;

} // namespace pelkaron
