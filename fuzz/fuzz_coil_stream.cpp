// The component-stream form of the condenser coil (the coil's values, its
// geometry, its fluid and subcooling) and of the condensing unit (the cycle's
// values, then the coil's form): a coil stream reads whole or throws
// EStreamError with the coil unchanged; a coil that was read writes a stream
// that reads back to the same bytes; and the unit solves with what was read,
// where a converged balance gives finite duties. The same bytes are then read
// as a unit's stream. The equipment is the program's own, over the shipped
// sample data and a fresh copy of the sample makers database.

#include "FuzzSupport.h"

#include "base/FileUtil.h"
#include "base/Messages.h"
#include "equipment/CoilMakers.h"
#include "persist/ComponentStream.h"
#include "simulation/UnitEquipment.h"

#include <cmath>

using namespace pelkaron;

namespace {

const std::string& SampleDatabase()
{
    static const std::string bytes = ReadFileBytes(fuzz::SourceDataDir() + "/CoilMakers.xml").value_or("");
    return bytes;
}

std::string StreamOf(const TCondCoil& coil)
{
    TStreamWriter out;
    coil.WriteStream(out);
    return out.Take();
}

/// Solves the unit at one point; a converged balance must be finite.
void SolveOnce(TCondensingUnit& unit)
{
    unit.Te = 0.0;
    unit.Tc = 45.0;
    if (unit.Solve() == TCycleStatus::Converged)
        FUZZ_CHECK(std::isfinite(unit.Qc) && std::isfinite(unit.Qe) && std::isfinite(unit.Tc) &&
                   std::isfinite(unit.Pw));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::Bytes(data, size);
    SilentMessages messages;
    TCoilMakers makers(fuzz::WriteScratch("CoilMakers.xml", SampleDatabase()), messages);
    TUnitEquipment equipment(fuzz::SourceDataDir(), makers, messages);
    TCondCoil& coil = equipment.Coil();

    const std::string before = StreamOf(coil);
    TStreamReader in(bytes);
    bool read = true;
    try {
        coil.ReadStream(in);
    } catch (const EStreamError&) {
        FUZZ_CHECK(StreamOf(coil) == before);
        read = false;
    }
    if (read) {
        const std::string written = StreamOf(coil);
        TCondCoil again(equipment.Lib(), &makers, TUnitEquipment::kDefaultMaker, TCondCoil::kDefaultSubcooling,
                        TUnitEquipment::kDefaultCondenser, TUnitEquipment::kDefaultTubeCode);
        TStreamReader back(written);
        again.ReadStream(back);
        FUZZ_CHECK(back.AtEnd());
        FUZZ_CHECK(StreamOf(again) == written);
        (void)coil.Designation();
        (void)coil.ModelRecText();
        SolveOnce(equipment.Unit());
        double total = 0.0;
        (void)coil.ComputeProfile(total);
        (void)coil.PipeConnection();
    }

    // The same bytes as a unit's stream.
    TUnitEquipment other(fuzz::SourceDataDir(), makers, messages);
    TStreamReader unitIn(bytes);
    try {
        other.Unit().ReadData(unitIn);
    } catch (const std::exception&) {
        return 0;
    }
    SolveOnce(other.Unit());
    return 0;
}
