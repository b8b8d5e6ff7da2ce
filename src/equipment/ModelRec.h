#pragma once
// The construction record of a plate-fin coil and the name tables that go
// with it.

#include <string>
#include <string_view>

#include "equipment/MnfRec.h"
#include "equipment/Serpentine.h"

namespace pelkaron {

/// Coil application codes.
enum TCoilApplication : int { caCW = 0, caHW = 1, caST = 2, caDX = 3, caCD = 4, caHR = 5 };
inline constexpr int kApplicationCount = 6;

/// Short application name: "CW", "HW", "ST", "DX", "CD", "HR" (empty outside the table).
std::string_view ApplicationShortName(int code);
/// Long application name: "CWC", "HWC", "ST", "DXC", "ACC", "HRC" (empty outside the table).
std::string_view ApplicationLongName(int code);
/// Tube pattern names of the geometry: "Staggered", "In-line".
std::string_view TubePatternName(int tp);
/// Circuit basis names of the geometry: "Tubes high", "Rows deep".
std::string_view CircuitBasisName(int cb);

/// The construction of a plate-fin coil (lengths in metres). The member
/// initialisers give the default record of a new coil.
struct TModelRec {
    std::string Mnf = "Default";   ///< manufacturer name (at most 255 bytes in the raw layout)
    int Tube = 4;                  ///< tube code of the maker's model
    std::string Model;             ///< maker's model name, "1/2 inch"
    int Code = 0;                  ///< application code, TCoilApplication
    double fHeight = 0.5334;       ///< finned height, m
    double fLength = 0.74;         ///< finned length, m
    int Rows = 4;                  ///< rows deep
    double fpi = 10.0;             ///< fins per inch
    double Circ = 7.0;             ///< number of circuits (at least 1)
    int cb = 0;                    ///< circuit basis: 0 tubes high, 1 rows deep
    int Serp = kDefaultSerpentine; ///< index into the serpentine table
    double Sx = 0.033;             ///< row pitch (air direction), m
    double Sy = 0.0381;            ///< tube pitch in the face, m
    int tp = 0;                    ///< tube pattern: 0 staggered, 1 in-line
    double ID = 0.0125222;         ///< tube inside diameter, m
    double OD = 0.013335;          ///< tube outside diameter, m
    double tf = 0.0001524;         ///< fin thickness, m
    double fc = 1.0;               ///< fin area factor
    double ft = 1.0;               ///< tube area factor
    bool Rifle = false;            ///< rifled (inner-grooved) tubes
    int Sections = 1;              ///< number of coil sections
    int Mf = 1;                    ///< fin material index (aluminium)
    int Mt = 0;                    ///< tube material index (copper)
    int Mc = 3;                    ///< casing material index (galvanised iron)
    double tc = 0.0016;            ///< casing thickness, m

    bool operator==(const TModelRec&) const = default;
};

/// Empty when rec describes a coil whose geometry can be derived, otherwise
/// what is wrong with it ("tube outside diameter not above the inside
/// diameter"). Readers use it to refuse broken data.
std::string CheckModelRec(const TModelRec& rec);

/// The maker's model part of rec as a database record (materials by short name).
TMnfRec MakerModelOf(const TModelRec& rec);

/// Copies a database model into rec: maker, name, code, diameters, pitches,
/// fin thickness, pattern, factors, circuit basis and the materials (an
/// unknown tube material becomes copper, an unknown fin material aluminium).
void TakeMakerModel(TModelRec& rec, const TMnfRec& model);

} // namespace pelkaron
