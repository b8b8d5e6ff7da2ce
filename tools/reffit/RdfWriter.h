#pragma once
// Writing refrigerant records as sections of a refrigerant data file.

#include "thermo/RefrigData.h"

#include <string>
#include <utility>
#include <vector>

namespace pelkaron::reffit {

/// The keys of a record in the order of the data file, each with its text:
/// integers as such, texts as they are, reals and coefficient lists with ten
/// significant digits ("%0.10g", lists joined by ", "). A list whose values
/// are all zero is written "0.0, 0.0, ..." so that the library takes the
/// zeros as given (a list of bare "0" would keep R22's coefficients).
std::vector<std::pair<std::string, std::string>> RecordKeys(const TRefrigData& r);

/// Writes the records to path (replacing it atomically), one section per
/// record named by its RNumber, in the given order and separated by blank
/// lines, after the comment lines of header (each line gets a "; ").
/// Throws EFileWriteError when the file cannot be written.
void WriteRdf(const std::string& path, const std::vector<std::string>& header, const std::vector<TRefrigData>& records);

} // namespace pelkaron::reffit
