#pragma once
// TFinAndTube: the construction of a plate-fin coil (face size, rows, fin
// density, circuits, tube and fin dimensions, materials) and everything the
// heat-transfer model derives from it: areas, free-flow ratio, hydraulic
// diameter, fin and surface efficiencies, internal volume, circuit lengths
// and weight. It reads and writes the coil's size text, formats maker-style
// model codes, lists the manufacturing report, and keeps itself in the
// component stream and in XML.
//
// The tube-and-fin data of a maker's model (pitches, diameters, fin thickness,
// materials, factors) come from the coil makers database, which the geometry
// refers to without owning it; without a database the geometry keeps its own
// values and has no model code.

#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "equipment/ModelRec.h"
#include "equipment/SizeText.h"

namespace pelkaron {

class TCoilMakers;
class TStreamReader;
class TStreamWriter;
class TXMLFile;

/// The tube side as the refrigerant coil needs it (lengths m, areas m²).
struct TTubeSideGeometry {
    double ID = 0.0;              ///< tube inside diameter, m
    double Wall = 0.0;            ///< wall thickness (OD − ID) / 2, m
    double kTube = 0.0;           ///< tube material conductivity, kW/(m·K)
    double AiPerCircuit = 0.0;    ///< inside area of one circuit, m²
    double FlowArea = 0.0;        ///< flow area of one tube, m²
    double TotalFlowArea = 0.0;   ///< flow area of all circuits, m²
    double Perimeter = 0.0;       ///< inside perimeter π ID, m
    double EqCircuitLength = 0.0; ///< circuit length with each bend as 40 diameters, m
    double CircuitLength = 0.0;   ///< geometric circuit length, m
};

/// The air side as the coil's air-side correlation needs it.
struct TAirSideGeometry {
    int Rows = 0;                   ///< rows deep
    int Tube = 0;                   ///< tube code
    double Sx = 0.0;                ///< row pitch, m
    double Sy = 0.0;                ///< tube pitch in the face, m
    int tp = 0;                     ///< tube pattern: 0 staggered, 1 in-line
    double OD = 0.0;                ///< tube outside diameter, m
    double FaceArea = 0.0;          ///< m²
    double FinSpacing = 0.0;        ///< clear gap between fins, FinPitch − tf, m
    double FinHeight = 0.0;         ///< effective fin height, m
    double tf = 0.0;                ///< fin thickness, m
    double FinPitch = 0.0;          ///< m
    double Dc = 0.0;                ///< collar diameter, m
    double kFin = 0.0;              ///< fin conductivity, kW/(m·K)
    double kTube = 0.0;             ///< tube conductivity, kW/(m·K)
    double Sigma = 0.0;             ///< free-flow ratio
    double Dh = 0.0;                ///< hydraulic diameter, m
    double SurfaceEfficiency = 0.0; ///< overall surface efficiency
};

/// One line of the manufacturing report. Headings are shown bold; value rows
/// are caption, value and unit separated by tabs.
struct TReportRow {
    enum class Kind { Blank, Heading, Text, Value };
    Kind kind = Kind::Blank;
    std::string Caption; ///< heading or plain text, or the caption of a value row
    std::string Value;   ///< value rows: the formatted value
    std::string Unit;    ///< value rows: the unit ("mm"), may be empty
    bool HasUnit = true; ///< value rows: false when the line ends after the value

    /// The line as text: caption, or caption + "\t" + value [+ "\t" + unit].
    std::string Text() const;
};

/// A plate-fin coil's geometry.
class TFinAndTube {
public:
    /// Stream versions.
    static constexpr std::string_view kStreamVersion = "FAT 1.0.0.3";
    static constexpr std::string_view kStreamVersion1 = "FAT 1.0.0.1";
    static constexpr std::string_view kStreamVersion2 = "FAT 1.0.0.2";
    /// Size of the older raw record, bytes.
    static constexpr std::size_t kRawRecordSize = 376;
    /// The XML element of the geometry.
    static constexpr std::string_view kXmlElement = "finandtube";

    /// The default record with applicationCode. makers may be none.
    explicit TFinAndTube(TCoilMakers* makers = nullptr, int applicationCode = 0);
    /// The default record with applicationCode; the size text applied when it
    /// reads with code 0 (otherwise its error code is kept for TakeError); the
    /// maker's database model with tubeCode taken (FindModelByCode).
    TFinAndTube(TCoilMakers* makers, std::string_view maker, std::string_view sizeText, int applicationCode,
                int tubeCode);

    /// The coil makers database in use (none without one).
    TCoilMakers* Makers() const { return makers_; }
    void SetMakers(TCoilMakers* makers) { makers_ = makers; }

    /// The construction record.
    const TModelRec& Rec() const { return rec_; }

    // ------------------------------------------------------------ changes
    // Each keeps the record usable: a value outside the accepted range is
    // limited to it; a value that is not a number, or one that would leave no
    // derivable geometry, is refused with error code 1 and changes nothing
    // (a fin density not above zero: error code 2).

    /// Stores text as the description and applies it when it reads with code 0
    /// (the error code is kept otherwise); then derives.
    void SetSizeText(std::string_view text);
    void SetHeight(double fHeight_m);  ///< finned height, m (0.00625 ... 25)
    void SetLength(double fLength_m);  ///< finned length, m (0.1 ... 50)
    void SetRows(int rows);            ///< rows deep (1 ... 20)
    void SetFpi(double fpi);           ///< fins per inch (above 0, at most 30)
    void SetCircuits(double circuits); ///< circuits, limited to 1 ... 1600
    /// Selects a serpentine entry and sets the circuits to its value times the
    /// tubes of the basis.
    void SetSerpentine(int index);
    void SetFinMaterial(int index);    ///< material index of the fins
    void SetTubeMaterial(int index);   ///< material index of the tubes
    void SetCasingMaterial(int index); ///< material index of the casing
    /// Copies a whole record; false (error code 1, nothing changed) when its
    /// geometry cannot be derived.
    bool AssignModel(const TModelRec& rec);
    /// Takes the maker's model described by a model text line from the
    /// database (ParseModelText, MatchModel). A line that names a complete
    /// geometry the database does not list keeps that geometry.
    void AssignMakerModel(std::string_view maker, std::string_view modelText);
    /// AssignMakerModel when the maker is listed in the database and the line
    /// reads as a model the coil can take without any substitute (the
    /// database's model of that geometry, or the complete geometry the line
    /// describes); otherwise nothing changes. Never writes the database.
    /// Returns what is missing ("Coil maker X not found in <database>"), empty
    /// when the model was taken.
    std::string AssignExactMakerModel(std::string_view maker, std::string_view modelText);
    /// Recomputes every derived value; error code 1 when that fails.
    void Derive();

    /// The error code of the last failed operation (TSizeTextError), reset to 0.
    int TakeError();
    /// The error code without resetting it.
    int ErrorCode() const { return error_; }

    // ------------------------------------------------------------ derived values
    double FaceArea() const { return d_.FaceArea; }             ///< m²
    int TubesHigh() const { return d_.TubesHigh; }              ///< tubes in the face
    int TubeCount() const { return d_.TubeCount; }              ///< tubes in the coil
    double FinPitch() const { return d_.FinPitch; }             ///< m
    double FinCount() const { return d_.FinCount; }             ///< fins along the finned length
    double Depth() const { return d_.Depth; }                   ///< coil depth, m
    double Dc() const { return d_.Dc; }                         ///< collar diameter, m
    double FinHeight() const { return d_.FinHeight; }           ///< effective fin height, m
    double FinArea() const { return d_.FinArea; }               ///< m²
    double Ao() const { return d_.Ao; }                         ///< outside area, m²
    double AreaPerRow() const { return d_.AreaPerRow; }         ///< outside area per face area and row
    double Sigma() const { return d_.Sigma; }                   ///< free-flow ratio
    double FreeFlowArea() const { return d_.FreeFlowArea; }     ///< m²
    double Dh() const { return d_.Dh; }                         ///< hydraulic diameter, m
    double TubeFlowArea() const { return d_.TubeFlowArea; }     ///< flow area of one tube, m²
    double Ai() const { return d_.Ai; }                         ///< inside area, m²
    double AreaRatio() const { return d_.AreaRatio; }           ///< Ao / Ai
    double InternalVolume() const { return d_.InternalVolume; } ///< m³
    double FinParam() const { return d_.FinParam; }             ///< fin parameter mL
    double FinEfficiency() const { return d_.FinEfficiency; }
    double SurfaceEfficiency() const { return d_.SurfaceEfficiency; }
    int ConnOpposite() const { return d_.ConnOpposite; }              ///< 1 opposite end, 0 same end
    const std::string& Description() const { return d_.Description; } ///< size text

    /// Tubes of the circuit basis: Rows when cb is 1, else TubesHigh.
    int BasisTubes() const;
    /// Equivalent circuit length, each return bend counted as 40 diameters, m.
    double EqCircuitLength() const;

    TTubeSideGeometry TubeSideGeometry() const;
    TAirSideGeometry AirSideGeometry() const;
    /// Dry weight of the coil (tubes, fins, casing, bends, headers), kg.
    double Weight() const;
    /// The maker-style model code; empty when the maker has no style.
    std::string ModelCode() const;
    /// The manufacturing report, line by line.
    std::vector<TReportRow> ManufacturingReport() const;

    // ------------------------------------------------------------ persistence

    /// Writes the geometry in the current stream version.
    void WriteStream(TStreamWriter& out) const;
    /// Reads a geometry stream of any version, or an older raw record when the
    /// data starts with the name of a maker of the database. Throws
    /// EStreamError when the data is truncated, malformed or describes no
    /// usable coil; the geometry is then unchanged.
    void ReadStream(TStreamReader& in);
    /// Writes the older raw 376-byte record (fins per inch truncated to whole fins).
    void WriteRawRecord(TStreamWriter& out) const;

    /// Writes the "finandtube" element under parent (nothing without parent).
    void SaveToXML(TXMLFile& xml, pugi::xml_node parent) const;
    /// Reads the "finandtube" element under parent, each value with the current
    /// one as default. False (error code 1, nothing changed) when the values
    /// read describe no usable coil; true otherwise, also when the element is absent.
    bool LoadFromXML(TXMLFile& xml, pugi::xml_node parent);

private:
    // The values Derive computes from the record.
    struct Derived {
        double FaceArea = 0.0;
        int TubesHigh = 0;
        int TubeCount = 0;
        double FinPitch = 0.0;
        double FinCount = 0.0;
        double Depth = 0.0;
        double Dc = 0.0;
        double FinHeight = 0.0;
        double FinArea = 0.0;
        double Ao = 0.0;
        double AreaPerRow = 0.0;
        double Sigma = 0.0;
        double FreeFlowArea = 0.0;
        double Dh = 0.0;
        double TubeFlowArea = 0.0;
        double Ai = 0.0;
        double AreaRatio = 0.0;
        double InternalVolume = 0.0;
        double FinParam = 0.0;
        double FinEfficiency = 0.0;
        double SurfaceEfficiency = 0.0;
        int ConnOpposite = 0;
        std::string Description;
    };
    static bool Compute(TModelRec& rec, Derived& d);
    static double WeightOf(const TModelRec& rec, const Derived& d);

    bool Apply(const TModelRec& candidate);
    bool Adopt(const TModelRec& read);
    void CompleteFromDatabase(TModelRec& rec) const;
    void ReadRawRecord(TStreamReader& in, TModelRec& rec) const;
    bool StartsWithMakerName(TStreamReader& in) const;

    TCoilMakers* makers_ = nullptr;
    TModelRec rec_;
    int error_ = 0;

    Derived d_;
};

} // namespace pelkaron
