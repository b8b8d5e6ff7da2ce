#pragma once
// The physical compressor model behind Pelkaron's sample compressor data.
//
// Mass flow   m  = ηv · V / vs          (V swept volume, vs suction specific volume)
// Volumetric  ηv = 1 − C·(π^(1/n) − 1) − L·π   (π = Pc/Pe; clearance re-expansion and
//                                              leakage/suction heating growing with π)
// Capacity    Q  = m · (h1 − h4)        (suction gas at Te + rating superheat, liquid
//                                              at Tc − rating subcooling)
// Power       P  = m · w / ηo           (w isentropic work from the refrigerant library)
// Overall     ηo = max(ηmin, ηmax − K·(ln π − ln π0)²)
// A point where ηv falls below 0.05 cannot be run: its table values are −99.

#include "equipment/CompDescription.h"

#include <string>
#include <string_view>

namespace pelkaron {
class TRefrigLib;
}

namespace pelkaron::cmpgen {

class SampleKeys;

/// Constants of one compressor of the physical model.
struct SampleConstants {
    double SweptVolume = 10.0;  ///< m³/h
    double Clearance = 0.05;    ///< C, clearance volume over swept volume
    double Exponent = 1.15;     ///< n, re-expansion exponent
    double Leakage = 0.03;      ///< L, loss of volumetric efficiency per unit of pressure ratio
    double EtaMax = 0.62;       ///< ηmax, best overall efficiency
    double EtaRatio = 3.5;      ///< π0, pressure ratio of the best efficiency
    double EtaCurvature = 0.12; ///< K
    double EtaMin = 0.2;        ///< ηmin
};

/// Rated capacity and power of the physical model at one point.
struct SamplePoint {
    bool runs = false;     ///< false where ηv < 0.05
    double capacity = 0.0; ///< kW
    double power = 0.0;    ///< kW
};

/// The physical constants of a model section (Clearance, Exponent, Leakage,
/// EtaMax, EtaRatio, EtaCurvature, EtaMin; defaults for missing keys).
SampleConstants ReadSampleConstants(const SampleKeys& k);

/// Rates the model at Te, Tc (°C) with suction superheat and liquid
/// subcooling (K), using lib's current refrigerant.
SamplePoint RateSample(TRefrigLib& lib, const SampleConstants& c, double Te, double Tc, double superheat,
                       double subcooling);

/// Builds the description of a sample compressor file from a sample model
/// description (INI text, see README.md). Selects the file's refrigerant in
/// lib. report receives one line per model (swept volume, capacity at the
/// rating point, fit errors). Throws std::runtime_error naming the key at fault.
TCompDescription BuildSampleFile(std::string_view sampleIni, TRefrigLib& lib, std::string& report);

} // namespace pelkaron::cmpgen
