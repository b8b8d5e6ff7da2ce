#pragma once
// Sample coefficient files: the makers' CSV form of compressor ratings (ten
// coefficients of capacity and of power with an envelope, see
// equipment/CoefCsv.h) fitted to the physical compressor model of
// SampleModel.h, for invented compressors.

#include <string>
#include <string_view>

namespace pelkaron {
class TRefrigLib;
}

namespace pelkaron::cmpgen {

/// The CSV text of a coefficient sample description (INI text, see
/// README.md). report receives one line per model (swept volume, fit
/// errors). Throws std::runtime_error naming the section and key at fault.
std::string BuildCoefSampleCsv(std::string_view sampleIni, TRefrigLib& lib, std::string& report);

} // namespace pelkaron::cmpgen
