#pragma once
// TCustomHeatExchanger: what every heat exchanger model has: duties,
// effectiveness, coefficients, areas, calibration factors and the solve
// status, with its stream and XML forms. The coil classes build on it.

#include "equipment/ExchangerStatus.h"

#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace pelkaron {

class TFluid;
class TStreamReader;
class TStreamWriter;
class TXMLFile;

/// An effectiveness function ε(Cr, NTU).
using TEffFunc = double (*)(double Cr, double Ntu);

/// The counter-flow family: Cr 0 gives 1 − exp(−NTU), Cr 1 gives NTU / (NTU + 1),
/// any other Cr (1 − d) / (1 − Cr d) with d = exp(−(1 − Cr) NTU).
double CounterFlowEffectiveness(double Cr, double Ntu);

/// The temperature profile along an exchanger: rows of values by step.
using TProfile = std::vector<std::vector<double>>;

/// The abstract heat exchanger. Duties kW, coefficients kW/(m²·K), areas m²,
/// temperatures °C, fluid pressure drops kPa.
class TCustomHeatExchanger {
public:
    explicit TCustomHeatExchanger(std::string model);
    virtual ~TCustomHeatExchanger();
    TCustomHeatExchanger(const TCustomHeatExchanger&) = delete;
    TCustomHeatExchanger& operator=(const TCustomHeatExchanger&) = delete;

    std::string Model;          ///< the model text
    double QFactor = 1.0;       ///< duty calibration factor
    double hoFactor = 1.0;      ///< air-side coefficient factor
    double hiFactor = 1.0;      ///< tube-side coefficient factor
    double FluidDPFactor = 1.0; ///< tube-side pressure-drop factor
    double AirDPFactor = 1.0;   ///< air pressure-drop factor
    double DesignFluidIn = 0.0; ///< design fluid inlet temperature, °C
    double Rf = 0.0;            ///< fouling resistance of the last solve, m²·K/kW
    double Ntu = 0.0;           ///< number of transfer units
    double Cr = 0.0;            ///< capacity ratio
    double e = 0.0;             ///< effectiveness, QFactor included
    TEffFunc EffFunc = CounterFlowEffectiveness;
    double ho = 0.0;          ///< air-side coefficient, kW/(m²·K)
    double hi = 0.0;          ///< tube-side coefficient, kW/(m²·K)
    double Uo = 0.0;          ///< overall coefficient on the outside area, kW/(m²·K)
    double Ui = 0.0;          ///< tube-side coefficient with the wall, kW/(m²·K)
    double Ao = 0.0;          ///< outside area, m²
    double Ai = 0.0;          ///< inside area, m²
    double AreaRatio = 0.0;   ///< Ao / Ai
    double Roi = 0.0;         ///< ho Ao / (Ui Ai)
    double Vi = 0.0;          ///< internal volume, m³
    double FinAreaCopy = 0.0; ///< fin area, m²
    double kTube = 0.384;     ///< tube wall conductivity, kW/(m·K)
    double tWall = 0.003;     ///< tube wall thickness, m
    double Qt = 0.0;          ///< total duty, kW
    double Qs = 0.0;          ///< sensible duty, kW
    double Qmax = 0.0;        ///< largest possible duty, kW
    bool ModelValid = false;  ///< the last model text was accepted
    TProfile Profile;         ///< temperatures along the exchanger (ComputeProfile)
    double MaxFluidDP = 50.0; ///< largest acceptable fluid pressure drop, kPa
    std::string TypeName = "Heat Exchanger";
    bool UseFouling = true;

    /// The solve status of the last solve.
    TExchangerStatus Status() const { return status_; }

    /// The tube-side fluid (none until one is linked).
    TFluid* Fluid() const { return fluid_; }

    /// "Qt=%0.1fkW  Qs=%0.1fkW".
    virtual std::string Summary() const;
    /// The model text.
    virtual std::string GetModel() const;
    /// Takes a model text.
    virtual void SetModel(std::string_view text);
    /// Fluid pressure drop, kPa; 0 here.
    virtual double FluidPressureDrop();
    /// Connection size code, mm; −1 here (none).
    virtual int PipeConnection();

    /// Appends Qt and Qs.
    virtual void WriteStream(TStreamWriter& out) const;
    /// Reads what WriteStream wrote; throws EStreamError on truncated data or
    /// values that are not numbers, leaving the exchanger unchanged.
    virtual void ReadStream(TStreamReader& in);
    /// Writes "Qt", "Qs", "e", "Ntu", "Cr" ("%0.3f") directly under parent.
    virtual void SaveToXML(TXMLFile& xml, pugi::xml_node parent) const;
    /// Reads "Qt", "Qs", "e", "Ntu", "Cr" from under parent, 0 when absent.
    virtual void LoadFromXML(TXMLFile& xml, pugi::xml_node parent);

    /// Solves the exchanger at its current conditions; returns Status.
    virtual TExchangerStatus Solve() = 0;
    /// Heat exchanged, kW, at evaporating te and condensing tc (°C).
    virtual double Duty(double te, double tc) = 0;
    /// Fills Profile; total receives the summed duty, kW, which is also returned.
    virtual double ComputeProfile(double& total) = 0;
    /// Takes the tube wall's conductivity and thickness from the construction.
    virtual void RefreshWall();
    /// Puts the circuiting back to its default arrangement (nothing here).
    virtual void ResetSerpentine();

    /// Duty, air-side and tube-side coefficient calibration factors.
    void SetCalibration(double Q, double hoF, double hiF);

protected:
    void SetStatus(TExchangerStatus status) { status_ = status; }
    void SetFluidRef(TFluid* fluid) { fluid_ = fluid; }

    /// A float of the stream that must be a finite number; throws EStreamError
    /// naming what (and the offset) otherwise.
    static double ReadNumber(TStreamReader& in, const char* what);
    /// Reads Qt and Qs (the exchanger's part of a stream) without applying them.
    static void ReadDuties(TStreamReader& in, double& qt, double& qs);

private:
    TExchangerStatus status_ = TExchangerStatus::None;
    TFluid* fluid_ = nullptr;
};

} // namespace pelkaron
