/*
 * Reads and writes the moist-air state file. EncodePsx lays the fields out in record order.
 * DecodePsx rebuilds a record and accepts it only when CheckState returns no message, and
 * LoadPsxFile turns its result and read failures into messages for the user.
 */
#include "thermo/PsxFile.h"

#include "base/ByteOrder.h"
#include "base/FileUtil.h"
#include "base/Format.h"
#include "thermo/AirStateTable.h"
#include "thermo/AirStateText.h"
#include "thermo/Psychrometrics.h"

#include <cmath>
#include <optional>

namespace pelkaron {

namespace {

// How far the stored enthalpy, humidity ratio and relative humidity may lie
// from those the library gives for the stored dry and wet bulb: room for
// another program's equations and for rounding, none for a foreign file.
constexpr double kHaTolerance = 0.5;  // kJ/kg, plus 1 %
constexpr double kWaTolerance = 2e-4; // kg/kg, plus 2 %
constexpr double kRhTolerance = 0.02; // fraction

// Indexed by field number, so it must list the fields in the record's order; the messages name a
// field by its index here.
const char* const kFieldNames[TAirState::kFieldCount] = {"pressure",
                                                         "dry bulb",
                                                         "wet bulb",
                                                         "enthalpy",
                                                         "humidity ratio",
                                                         "relative humidity",
                                                         "dew point",
                                                         "vapour pressure",
                                                         "saturation pressure",
                                                         "density",
                                                         "specific heat",
                                                         "specific volume",
                                                         "thermal conductivity",
                                                         "viscosity",
                                                         "air mass flow"};

bool Near(double stored, double computed, double absTol, double relTol)
{
    // The tolerance grows with the computed value: for a computed enthalpy of 50 with 0.5 and 1 %,
    // a stored value within 1.0 of 50 passes.
    return std::fabs(stored - computed) <= absTol + relTol * std::fabs(computed);
}

std::string CheckState(const TAirState& s)
{
    for (int i = 0; i < TAirState::kFieldCount; ++i)
        if (!std::isfinite(s.field(i)))
            return Format("%s is not a number", {kFieldNames[i]});
    // The rows the user edits have bounds; a file must keep them too.
    for (const TAirStateRow& row : kAirStateRows) {
        // A row whose lo is not below its hi has no bounds and is skipped.
        if (row.lo >= row.hi)
            continue;
        const double v = s.field(row.field);
        if (v < row.lo || v > row.hi)
            return Format("%s %s outside %s ... %s",
                          {kFieldNames[row.field], FloatToStr(v), FloatToStr(row.lo), FloatToStr(row.hi)});
    }
    // Written as !(x > 0) so that zero and negatives both fail.
    for (int i : {TAirState::fCp, TAirState::fV, TAirState::fK, TAirState::fMu})
        if (!(s.field(i) > 0.0))
            return Format("%s %s not above 0", {kFieldNames[i], FloatToStr(s.field(i))});
    if (s.ma < 0.0)
        return Format("air mass flow %s below 0", {FloatToStr(s.ma)});

    // The state must be the one its dry and wet bulb give.
    TPsychrometrics psy;
    // computed starts as a copy of s and goes to SetState with s's pressure, dry and wet bulb; its
    // enthalpy, humidity ratio and relative humidity are then compared with s's.
    TAirState computed = s;
    psy.SetState(computed, s.pa, s.db, s.wb, 0);
    const std::string invalid = ValidateAirState(computed, psy.PsyStatus());
    if (!invalid.empty())
        return Format("dry bulb %s with wet bulb %s: %s", {FloatToStr(s.db), FloatToStr(s.wb), invalid});
    if (!Near(s.ha, computed.ha, kHaTolerance, 0.01))
        return Format("enthalpy %s does not belong to the dry and wet bulb", {FloatToStr(s.ha)});
    if (!Near(s.wa, computed.wa, kWaTolerance, 0.02))
        return Format("humidity ratio %s does not belong to the dry and wet bulb", {FloatToStr(s.wa)});
    // Relative humidity has only a fixed tolerance, 0.02 as a fraction.
    if (!Near(s.rh, computed.rh, kRhTolerance, 0.0))
        return Format("relative humidity %s does not belong to the dry and wet bulb", {FloatToStr(s.rh)});
    return {};
}

} // namespace

std::string EncodePsx(const TAirState& state)
{
    std::string bytes;
    // Each field adds 8 bytes, so the fifteen fields fill the 120 bytes reserved.
    bytes.reserve(kPsxFileSize);
    for (int i = 0; i < TAirState::kFieldCount; ++i)
        AppendDoubleLE(bytes, state.field(i));
    return bytes;
}

std::string DecodePsx(std::string_view bytes, TAirState& state)
{
    // Any other size is refused before reading, so the loop below never reads past the buffer.
    if (bytes.size() != kPsxFileSize)
        return Format("size %d bytes, not %d", {bytes.size(), kPsxFileSize});
    // Fields are decoded into a fresh record and copied to state only when the checks pass, so a
    // refused file leaves state unchanged.
    TAirState read;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (int i = 0; i < TAirState::kFieldCount; ++i)
        read.field(i) = LoadDoubleLE(p + std::ptrdiff_t{8} * i);
    std::string fault = CheckState(read);
    if (fault.empty())
        state = read;
    return fault;
}

std::string LoadPsxFile(const std::string& path, TAirState& state)
{
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes)
        return "Error reading file " + path;
    const std::string fault = DecodePsx(*bytes, state);
    if (!fault.empty())
        return "Invalid file format...\n" + path + ": " + fault;
    return {};
}

// No check on save: a state that CheckState would refuse is still written.
void SavePsxFile(const std::string& path, const TAirState& state) { WriteFileAtomic(path, EncodePsx(state)); }

} // namespace pelkaron
