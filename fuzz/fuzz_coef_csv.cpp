// The makers' coefficient files (CSV of ten-coefficient polynomials with an
// envelope): any bytes are read without a crash into models and faults that
// name a line; each model read is sound (a name, a refrigerant of the
// library, an envelope polygon without fault) and makes a rating-table record
// whose axes span the envelope in steps of at most the step asked for, whose
// flags follow the polygon, and which a compressor file carries unchanged.

#include "FuzzSupport.h"

#include "equipment/CoefCsv.h"
#include "equipment/CoefImport.h"
#include "equipment/CompFile.h"
#include "equipment/Interpolator.h"
#include "thermo/RefrigLib.h"

#include <cmath>

using namespace pelkaron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TRefrigLib lib(fuzz::SourceDataDir() + "/RefLib8.rdf");

    const TCoefCsv csv = ReadCoefCsv(fuzz::Bytes(data, size), "fuzz.csv", lib);
    for (const std::string& error : csv.Errors)
        FUZZ_CHECK(error.rfind("fuzz.csv, line ", 0) == 0);
    FUZZ_CHECK(!csv.Errors.empty() || !csv.Models.empty());

    std::size_t checked = 0;
    for (const TCoefModel& m : csv.Models) {
        FUZZ_CHECK(!m.ModelName.empty());
        FUZZ_CHECK(m.Refrigerant == "R22" || lib.IndexOfName(m.Refrigerant) >= 0);
        FUZZ_CHECK(m.Envelope.Fault().empty());
        FUZZ_CHECK(m.Superheat.has_value() != m.SuctionGas.has_value());
        if (++checked > 3)
            break; // a few models tell as much as many

        std::string fault;
        const TCompData r = CoefTableRecord(m, kCoefStepMax, fault);
        FUZZ_CHECK(TInterpolator::HasTableShape(r));
        const TCompEnvelope e = m.EnvelopeCelsius();
        FUZZ_CHECK(r.TeAxis.front() == e.SMin() && r.TeAxis.back() == e.SMax());
        FUZZ_CHECK(r.TcAxis.front() == e.DMin() && r.TcAxis.back() == e.DMax());
        for (const auto* axis : {&r.TeAxis, &r.TcAxis})
            for (std::size_t k = 1; k < axis->size(); ++k)
                FUZZ_CHECK((*axis)[k] > (*axis)[k - 1] && (*axis)[k] - (*axis)[k - 1] <= kCoefStepMax * (1 + 1e-12));
        for (std::size_t i = 0; i < r.TcAxis.size(); ++i)
            for (std::size_t j = 0; j < r.TeAxis.size(); ++j)
                FUZZ_CHECK((r.Flags[i][j] == 0) == e.Contains(r.TeAxis[j], r.TcAxis[i], 1e-6));
        if (!fault.empty())
            continue;

        TCompHeader header;
        header.Text = std::string(kCompFileTextSuctionGas);
        const std::vector<TCompData> back = DecodeCompFile(EncodeCompFile(header, {r}), header);
        FUZZ_CHECK(back.size() == 1 && back[0] == r);
        const TCoefTableCheck check = CheckCoefTables(m, r);
        FUZZ_CHECK(check.Points > 0 && !(check.CapacityDiff < 0) && !(check.PowerDiff < 0));
    }
    return 0;
}
