// The coil makers database "CoilMakers.xml": every maker it lists loads its
// models, looks models up by code and by geometry, decodes its own model
// lines, and is written into a second file that reads back with as many
// models.

#include "FuzzSupport.h"

#include "equipment/CoilMakers.h"
#include "equipment/FinAndTube.h"

using namespace pelkaron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteScratch("CoilMakers.xml", fuzz::Bytes(data, size));
    const std::string copy = fuzz::ScratchDir() + "/CoilMakersCopy.xml";
    SilentMessages messages;
    TCoilMakers makers(path, messages);

    const std::vector<std::string> names = makers.GetCoilMakers();
    for (std::size_t i = 0; i < names.size() && i < 6; ++i) {
        const std::string& maker = names[i];
        makers.LoadMakerModels(maker);
        const TMnfRecVec models = makers.MakerModels();
        (void)makers.ModelCodeStyle(maker);
        for (int code : {0, 4, 6, 109, 112})
            (void)makers.FindModelByCode(maker, code);
        TMnfRec wanted;
        (void)makers.MatchModel(maker, wanted);
        for (std::size_t k = 0; k < models.size() && k < 4; ++k) {
            TMnfRec rec = models[k];
            (void)makers.MatchModel(maker, rec);
            (void)makers.ParseModelText(maker, FormatModelLine(models[k]));
            TFinAndTube geometry(&makers);
            geometry.AssignMakerModel(maker, FormatModelLine(models[k]));
            (void)geometry.ModelCode();
            (void)geometry.ManufacturingReport();
        }
        makers.LoadMakerModels(maker);
        const std::size_t count = makers.MakerModels().size();
        if (makers.SaveMakerModels(copy, true)) {
            TCoilMakers reread(copy, messages);
            reread.LoadMakerModels(maker);
            FUZZ_CHECK(reread.MakerModels().size() == count);
        }
    }
    // A maker the database lacks: the built-in model, and the "Default" item
    // written into the database.
    (void)makers.FindModelByCode("No such maker", 4);
    (void)makers.GetCoilMakers();
    return 0;
}
