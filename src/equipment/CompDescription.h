#pragma once
// The readable description of a compressor data file: an INI text with a
// [File] section (header) and one [Model n] section per model record, from
// which the data tools write compressor files and into which they dump them.
//
//   [File]
//   Version=1.02              ; 1.00, 1.01 or 1.02; or Text=<any header text>
//   Title=...                 ; second header text
//   Text3=...                 ; third header text (1.02 and later)
//   Refrigerant=0             ; InternalNumber of the refrigerant
//   TeMin=-30 ... TcMax=60    ; envelope, °C
//
//   [Model 1]                 ; 1, 2, 3 ... in file order
//   ModelName=..., Description=..., Freq=50, hrf=0.9, RatedSuperheat=7.5,
//   RatedSuctionGas=-300 (written to files of other than the three version
//   texts), RatedSubcooling=5, Flag1=1, Flag2=1
//   CapCoef=p0, ..., p8 and PowCoef=... (kW)          ; a polynomial model
//   TeAxis=..., TcAxis=... (°C), then for every condensing temperature i
//   (1 ... count) "Flags i" (0 rated, other outside; zeros when missing),
//   "Cap i" (W, -99 missing) and "Pow i" (kW)        ; a table model
//
// Numbers are written with as many digits as it takes to read back the same
// double, so a dump turns back into a file with identical records.

#include "equipment/CompData.h"
#include "equipment/CompHeader.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

/// A description that cannot be turned into a file; what() names the
/// section and key at fault.
class ECompDescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A compressor file as header and model records, and its INI text form.
struct TCompDescription {
    TCompHeader Header;
    std::vector<TCompData> Models;

    /// Reads an INI description; throws ECompDescriptionError.
    static TCompDescription Parse(std::string_view text);
    /// The INI text of the description; comment lines first when given.
    std::string Text(std::string_view comment = {}) const;

    /// The bytes of the compressor file (EncodeCompFile).
    std::string FileBytes() const;
    /// Header text of a "Version" value ("1.00", "1.01", "1.02"); empty when unknown.
    static std::string VersionText(std::string_view version);
};

/// The shortest decimal text of value that reads back as the same double.
std::string ExactFloatText(double value);

} // namespace pelkaron
