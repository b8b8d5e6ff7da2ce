// Compressor data files ("*.cmp"): the raw header and the model records in the
// component stream. Any bytes decode or throw ECompFileError; what decodes
// encodes to bytes that decode to the same bytes again; and each model a
// compressor object loads from such a file answers capacity, power and the
// envelope over the whole grid and beyond it.

#include "FuzzSupport.h"

#include "base/Messages.h"
#include "equipment/Comp.h"
#include "equipment/CompFile.h"
#include "thermo/RefrigLib.h"

using namespace pelkaron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TRefrigLib lib(fuzz::SourceDataDir() + "/RefLib8.rdf");
    lib.SetRefrigerant("R22");

    const std::string_view bytes = fuzz::Bytes(data, size);
    TCompHeader header;
    std::vector<TCompData> records;
    try {
        records = DecodeCompFile(bytes, header);
    } catch (const ECompFileError&) {
        // The record-by-record reader gives up at the same fault.
        try {
            TCompFileReader reader(bytes);
            TCompData record;
            while (reader.Next(record)) {}
            FUZZ_CHECK(false);
        } catch (const ECompFileError&) {}
        return 0;
    }

    const std::string encoded = EncodeCompFile(header, records);
    TCompHeader header2;
    const std::vector<TCompData> records2 = DecodeCompFile(encoded, header2);
    FUZZ_CHECK(records2.size() == records.size());
    FUZZ_CHECK(EncodeCompFile(header2, records2) == encoded);

    const std::string path = fuzz::WriteScratch("fuzz.cmp", bytes);
    SilentMessages messages;
    TComp comp(lib, messages);
    for (int k = 0; k < static_cast<int>(records.size()) && k < 4; ++k) {
        FUZZ_CHECK(comp.LoadByIndex(path, k));
        for (double Te = -50.0; Te <= 20.0; Te += 7.0) {
            for (double Tc = 20.0; Tc <= 75.0; Tc += 5.5) {
                (void)comp.Capacity(Te, Tc);
                (void)comp.Power(Te, Tc);
                (void)comp.HeatRejection(Te, Tc);
                (void)comp.InEnvelope(Te, Tc);
                (void)comp.StatusText();
            }
        }
        (void)comp.RatedSuperheatAt(0.0);
        (void)comp.RefrigerantName();
    }
    return 0;
}
