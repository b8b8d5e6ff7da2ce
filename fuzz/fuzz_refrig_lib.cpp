// The refrigerant data file: the library reads any text, refuses broken
// coefficient lists with ERefrigDataError, and answers every property question
// for every refrigerant it lists without a crash or a hang, whatever the
// coefficients.

#include "FuzzSupport.h"

#include "thermo/RefrigLib.h"

using namespace pelkaron;

namespace {

void AskEverything(TRefrigLib& lib)
{
    (void)lib.Description();
    (void)lib.MinTemperature();
    (void)lib.MaxTemperature();
    for (double T : {-40.0, 0.0, 45.0}) {
        const double P = lib.SatPressure(T);
        (void)lib.DewTemperature(P);
        (void)lib.BubbleTemperature(P);
        (void)lib.Glide(P);
        (void)lib.LiquidVolume(T);
        (void)lib.LiquidCp(T);
        (void)lib.LiquidViscosity(T);
        (void)lib.VaporViscosity(T);
        (void)lib.LiquidConductivity(T);
        (void)lib.LatentHeat(T);
        (void)lib.VaporVolume(T);
        const double h = lib.SuperheatEnthalpy(T, T + 10.0);
        (void)lib.SuperheatTemperature(P, h, T + 10.0);
        (void)lib.SuperheatVolume(P, T + 10.0);
        (void)lib.IsentropicExponent(T - 10.0, T + 30.0, T);
        (void)lib.IsentropicWork(T - 10.0, T + 30.0, T);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteScratch("RefLib8.rdf", fuzz::Bytes(data, size));
    try {
        TRefrigLib lib(path);
        AskEverything(lib);
        const std::vector<std::string> names = lib.Names();
        for (std::size_t i = 0; i < names.size() && i < 8; ++i) {
            try {
                lib.SetRefIndex(static_cast<int>(i));
                AskEverything(lib);
            } catch (const ERefrigDataError&) {}
            (void)lib.RefrigNumberOf(names[i]);
        }
        lib.NextRefrigerant();
        lib.PrevRefrigerant();
        lib.SetRefNumber(0);
    } catch (const ERefrigDataError&) {}
    return 0;
}
