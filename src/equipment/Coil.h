#pragma once
// TCoil: a plate-fin coil. It owns its fin-and-tube geometry, refers to the
// entering and leaving air records, and computes the air side: air flow,
// the plate-fin heat-transfer correlation (with the tube-bank ratio for
// in-line tubes) and the air pressure drop. It also sizes itself to a target
// duty (CoilAutoSize.cpp). The tube side and the solve belong to the derived
// coils.

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/PropertyMemo.h"
#include "equipment/CustomHeatExchanger.h"
#include "equipment/FinAndTube.h"
#include "thermo/AirState.h"
#include "thermo/Psychrometrics.h"

namespace pelkaron {

class TCoilMakers;

/// The seven results of the last air-side correlation call.
struct TAirCorrOut {
    double Dh = 0.0; ///< hydraulic diameter, m
    double G = 0.0;  ///< mass flux in the free-flow area, kg/(m²·s)
    double Re = 0.0; ///< Reynolds number on Dh
    double Pr = 0.0; ///< Prandtl number of the entering air
    double Nu = 0.0; ///< Nusselt number of the plate-fin ho
    double j = 0.0;  ///< Colburn factor
    double ho = 0.0; ///< plate-fin coefficient before the in-line ratio, kW/(m²·K)
};

/// Nusselt number of a bank of plain tubes (Re on the collar diameter, Pr of
/// the air, rows deep, r = Sy / Sx), for the staggered (tp 0) or in-line
/// (tp 1) pattern. The coefficient is Nu k / D.
double TubeBankNusselt(int tp, double Re, double Pr, int rows, double r);

/// A finned coil. Air flows kg/s and m³/s, velocities m/s, air pressure drop
/// Pa, pressures kPa, temperatures °C.
class TCoil : public TCustomHeatExchanger {
public:
    /// The size text a coil takes when the one it was created with is refused.
    static constexpr std::string_view kFallbackModel = "544 x 720 4r 12f  (14c)";

    /// A coil of maker's model with tube code tubeCode (from the coil makers
    /// database; makers may be none) sized by modelText. Its own air records
    /// (101.325 kPa, 25/17) serve until others are linked; the air flow is set
    /// by the design face velocity.
    TCoil(TCoilMakers* makers, std::string_view maker, std::string_view modelText, int applicationCode, int tubeCode);
    ~TCoil() override;

    // ------------------------------------------------------------ geometry

    const TFinAndTube& Geometry() const { return geometry_; }
    /// The copies taken from the geometry by RefreshGeometry.
    const TTubeSideGeometry& TubeGeom() const { return tubeGeom_; }
    const TAirSideGeometry& AirGeom() const { return airGeom_; }
    /// Surface efficiency of the air side.
    double EtaO = 0.0;

    /// Copies TubeGeom, Ao, Ai, AreaRatio, FinAreaCopy, Vi, AirGeom and EtaO
    /// from the geometry (and what the air correlation derives from them).
    void RefreshGeometry();
    /// kTube and tWall from the geometry's tube side.
    void RefreshWall() override;
    /// The geometry's size text.
    std::string GetModel() const override;
    /// Model = text; the geometry takes it as size text. ModelValid says whether
    /// it was accepted; a refused text leaves the geometry as it was.
    void SetModel(std::string_view text) override;

    // Geometry changes: each sets the geometry, then refreshes the wall and
    // the copies. Values the geometry refuses change nothing.
    void SetHeight(double fHeight_m);
    void SetLength(double fLength_m);
    void SetRows(int rows);
    void SetFpi(double fpi);
    void SetCircuits(double circuits);
    void SetSerpentine(int index);
    void SetFinMaterial(int index);
    void SetTubeMaterial(int index);
    /// Material of the casing (its weight only).
    void SetCasingMaterial(int index);
    /// A whole construction record; false when the geometry refused it.
    bool AssignModel(const TModelRec& rec);
    /// The maker's model a model text line describes (coil makers database).
    void AssignMakerModel(std::string_view maker, std::string_view modelText);
    /// The same without any substitute (TFinAndTube::AssignExactMakerModel):
    /// what is missing, empty when taken.
    std::string AssignExactMakerModel(std::string_view maker, std::string_view modelText);

    // ------------------------------------------------------------ air side

    TAirState& AirOn() { return *airOn_; }
    const TAirState& AirOn() const { return *airOn_; }
    TAirState& AirOff() { return *airOff_; }
    const TAirState& AirOff() const { return *airOff_; }
    /// Links the entering and leaving air records (not owned; they must
    /// outlive the coil or be replaced), keeping the face velocity.
    void LinkAir(TAirState& airOn, TAirState& airOff);

    double AirMass() const { return airMass_; }           ///< kg/s
    double AirVolume() const { return airVolume_; }       ///< entering air, m³/s
    double FaceVelocity() const { return faceVelocity_; } ///< m/s
    double AirCap() const { return airCap_; }             ///< AirMass × cp of AirOn, kW/K
    double BypassFactor = 0.0;                            ///< exp(−ho Ao / AirCap) of the last solve
    double OnDewPoint = 0.0;                              ///< dew point of AirOn at the last solve, °C
    TAirCorrOut AirCorrOut;                               ///< results of the last air-correlation call

    /// Air mass flow m (also into both air records); volume, face velocity and
    /// AirCap follow from AirOn.
    void SetAirMass(double m_kg_s);
    /// Air volume flow of the entering air.
    void SetAirVolume(double V_m3_s);
    /// Air flow from a face velocity.
    void SetFaceVelocity(double v_m_s);
    /// Both air records at barometric pressure P (kPa), keeping dry and wet
    /// bulb; the face velocity is kept.
    void SetPressure(double P_kPa);
    /// Mean barometric pressure of the two air records, kPa.
    double MeanPressure() const;
    /// AirOn from "db/wb" (or "db" at 50 % relative humidity) at its pressure,
    /// keeping the face velocity. Throws EAirStateError (AirOn unchanged) when
    /// the text holds no air state.
    void SetAirOnText(std::string_view text);
    /// The leaving air as "db/wb" ("%0.1f").
    std::string AirOffText() const;

    /// The air-side coefficient, kW/(m²·K), of the plate-fin correlation from
    /// AirGeom and AirOn (air mass flow from AirOn's last value), with the
    /// tube-bank ratio for in-line tubes; fills AirCorrOut. Asked again with
    /// the same air (as every duty of a balance asks) it answers from the
    /// last computation.
    double AirCorrelation();
    /// Air pressure drop across the coil, Pa.
    double AirPressureDrop() const;
    /// Condensate leaving the coil, kg/s.
    double CondensateRate() const;

    // ------------------------------------------------------------ design settings
    // Values the auto-sizing and the design settings window use.

    double DesignVf = 2.5;     ///< design face velocity, m/s
    double DesignAspect = 1.4; ///< finned length over fin height
    double MaxHeight = 9.144;  ///< fin height limits, m
    double MinHeight = 0.0254;
    double MaxLength = 10.0; ///< finned length limits, m
    double MinLength = 0.1;
    int DesignRows = 4;
    double DesignFins = 10.0;     ///< fins per inch
    double DutyPerAirflow = 15.8; ///< duty estimate per air volume flow, kW per m³/s
    double MaxAirDP = 250.0;      ///< largest acceptable air pressure drop, Pa
    double DefaultAspect = 1.4;   ///< the values "Restore Defaults" puts back
    double DefaultVf = 2.5;
    int DefaultRows = 4;
    double DefaultFins = 10.0;
    std::string DefaultAirOn; ///< default entering air text

    // ------------------------------------------------------------ auto-sizing
    // Each searches for the geometry whose solved duty comes closest to the
    // target duty (kW), with the air volume flow kept at keptAirVolume (m³/s)
    // when given. Returns the coil's status: None success, CountOut not
    // converged, DataError failed, Aborted stopped by the abort flag.

    /// Fin height and finned length together.
    TExchangerStatus SizeFaceArea(double target_kW, std::optional<double> keptAirVolume = std::nullopt);
    /// Fin height, finned length kept.
    TExchangerStatus SizeFinHeight(double target_kW, std::optional<double> keptAirVolume = std::nullopt);
    /// Finned length, fin height kept.
    TExchangerStatus SizeFinnedLength(double target_kW, std::optional<double> keptAirVolume = std::nullopt);
    /// Rows deep: 3, 4, 5 or 6.
    TExchangerStatus ChooseRows(double target_kW, std::optional<double> keptAirVolume = std::nullopt);
    /// Fins per inch: 8, 10 or 12.
    TExchangerStatus ChooseFins(double target_kW, std::optional<double> keptAirVolume = std::nullopt);
    /// Rows 3 ... 6 with 8, 10, 12 or 14 fins per inch.
    TExchangerStatus ChooseRowsAndFins(double target_kW, std::optional<double> keptAirVolume = std::nullopt);

    /// A flag that, once set (from any thread), stops a running auto-size
    /// before its next evaluation with status Aborted; the geometry is
    /// then that of the last evaluation. None (the default): never stopped.
    void SetAbortFlag(const std::atomic<bool>* flag) { abort_ = flag; }

    // ------------------------------------------------------------ persistence

    /// Qt, Qs, the geometry, AirOn and AirOff as raw 120-byte records, AirMass.
    void WriteStream(TStreamWriter& out) const override;
    /// Reads what WriteStream wrote, all or nothing: throws EStreamError on
    /// truncated or malformed data and leaves the coil unchanged.
    void ReadStream(TStreamReader& in) override;
    /// The exchanger's values, "finandtube", and "air" (Pa, dbi, wbi, dbo,
    /// wbo, MassFlow) under parent.
    void SaveToXML(TXMLFile& xml, pugi::xml_node parent) const override;
    /// Reads what SaveToXML wrote; missing values keep the current ones.
    void LoadFromXML(TXMLFile& xml, pugi::xml_node parent) override;

protected:
    /// The coil's part of a stream, read but not yet applied.
    struct TCoilStreamPart {
        double Qt = 0.0, Qs = 0.0;
        TFinAndTube Geometry;
        TAirState AirOn, AirOff;
        double AirMass = 0.0;
    };
    TCoilStreamPart ReadCoilPart(TStreamReader& in) const;
    void ApplyCoilPart(TCoilStreamPart& part);

    TPsychrometrics& Psy() { return psy_; }
    TFinAndTube& MutableGeometry() { return geometry_; }
    /// After a geometry change: wall and copies.
    void GeometryChanged();

    /// Calls Solve; a thrown exception gives DataError. Throws ESizingAborted
    /// when the abort flag is set.
    TExchangerStatus SizingSolve();

private:
    // The parts of the air correlation that depend on the geometry only.
    struct AirSideConstants {
        double jFactor = 0.0;   // 0.159 (t/h)^0.141 (Dh/t)^0.065
        double jExponent = 0.0; // −0.323 (t/h)^0.049 (s/t)^0.077
    };
    // The correlation itself (AirCorrelation without its memo).
    double AirCorrelationOf(const TAirSideGeometry& g, const TAirState& air);
    // Sets the air flow of one sizing evaluation: kept volume or design velocity.
    void SizingAirFlow(const std::optional<double>& keptAirVolume);
    // The face-area search of SizeFaceArea and SizeFinnedLength, in steps:
    // what the search keeps, the secant search from a first area, one
    // evaluation (the duty error at area A, kW; sizing the length, A becomes
    // the area the kept height gives).
    TExchangerStatus SizeArea(double target_kW, std::optional<double> keptAirVolume, bool keepHeight);
    struct AreaSearch;
    TExchangerStatus SearchArea(const AreaSearch& search, double A);
    double AreaError(const AreaSearch& search, double& A);
    // The ends of every sizing: the status set and returned; after a search
    // that changes the face area, a solved one also keeps the duty per air
    // flow as the next search's start.
    TExchangerStatus FinishSizing(TExchangerStatus status);
    TExchangerStatus FinishAreaSizing(TExchangerStatus status);
    // One candidate of the choosing searches: rows and fins per inch (0 keeps the value).
    struct SizeCandidate {
        int rows = 0;
        double fpi = 0.0;
    };
    TExchangerStatus Choose(double target_kW, const std::optional<double>& keptAirVolume,
                            std::span<const SizeCandidate> candidates);

    // The last air correlation, for the air values it read (ma, mu, cp, k of
    // the entering air): what it gave and the results it filled in; forgotten
    // when the geometry changes.
    struct AirCorrAnswer {
        double ho = 0.0;
        TAirCorrOut out;
    };

    TFinAndTube geometry_;
    TTubeSideGeometry tubeGeom_;
    TAirSideGeometry airGeom_;
    AirSideConstants airConst_;
    PropertyMemo<4, AirCorrAnswer, 1> airCorrMemo_;
    TAirState ownAirOn_{}, ownAirOff_{};
    TAirState* airOn_ = &ownAirOn_;
    TAirState* airOff_ = &ownAirOff_;
    double airMass_ = 0.0;
    double airVolume_ = 0.0;
    double faceVelocity_ = 0.0;
    double airCap_ = 0.0;
    TPsychrometrics psy_;
    const std::atomic<bool>* abort_ = nullptr;
};

} // namespace pelkaron
