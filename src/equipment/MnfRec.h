#pragma once
// One standard tube-and-fin model of a coil maker, as the coil makers
// database lists it, and its one-line text form.

#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

/// A maker's model: a tube size with its pitches, fin thickness, materials,
/// correction factors and circuit basis. Lengths in metres (millimetres in
/// the database file and in the text line). Default values are the built-in
/// model that stands in when the database has nothing to offer.
struct TMnfRec {
    std::string Maker = "Default";   ///< manufacturer name
    std::string Name = "1/2 inch";   ///< model name, shown as the coil's tube size
    int Code = 4;                    ///< tube code (below 100 eighths of an inch, else 100 + mm)
    double ID = 0.0125222;           ///< tube inside diameter, m
    double OD = 0.013335;            ///< tube outside diameter, m
    double Sx = 0.033;               ///< row pitch (air direction), m
    double Sy = 0.0381;              ///< tube pitch in the face, m
    double t = 0.00015;              ///< fin thickness, m
    int Pattern = 0;                 ///< 0 staggered, 1 in-line
    std::string TubeMaterial = "Cu"; ///< short material name
    std::string FinMaterial = "Al";  ///< short material name
    double FinFactor = 1.0;          ///< fin area factor ("AFin")
    double TubeFactor = 1.0;         ///< tube area factor ("ATube")
    int CircuitBasis = 0;            ///< 0 height (tubes high), 1 depth (rows deep) ("CB")

    bool operator==(const TMnfRec&) const = default;
};

/// A maker's models in file order.
using TMnfRecVec = std::vector<TMnfRec>;

/// Tube pattern names of the database, by pattern value: "Staggered", "In-line".
std::string_view MnfPatternName(int pattern);
/// Circuit basis names of the database, by basis value: "height", "depth".
std::string_view MnfBasisName(int basis);

/// The model as one text line: "name, id, od, sx, sy, t, pattern, tube
/// material, fin material, fin factor, tube factor, basis", lengths in mm with
/// four decimals, for example
/// "1/2 inch, 12.5222, 13.3350, 33.0000, 38.1000, 0.1500, Staggered, Cu, Al, 1.0000, 1.0000, 0".
std::string FormatModelLine(const TMnfRec& rec);

/// Result of decoding a model text line.
struct TModelLineRead {
    TMnfRec Rec;          ///< the record (Maker left as given, Code as read)
    bool Ok = false;      ///< every field converted
    int FallbackCode = 4; ///< when not Ok: the tube code to look the model up by
};

/// Decodes a model text line in either layout (see CoilMakers.h), with maker
/// as the record's maker. Does not consult the database: a line that does not
/// convert gives Ok false and the code to fall back on.
TModelLineRead ReadModelLine(std::string_view maker, std::string_view line);

/// a and b are equal within max(1e-12 × the smaller magnitude, 1e-12).
bool SameValue(double a, double b);

} // namespace pelkaron
