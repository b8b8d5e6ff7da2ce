#pragma once
// The part the two coil data file targets share: a coil of the program's own
// sample data is read from a file holding the fuzzer's bytes. A read either
// succeeds, and the coil then holds sound values and writes a file that reads
// back to the same coil and properties (their XML forms equal), or fails
// with one of the two messages and leaves the coil, its properties and the
// library's refrigerant as they were.

#include <string_view>

namespace pelkaron::fuzz {

/// Runs one input through ReadAqxFile (written to a scratch file as it is).
void ReadAqxInput(std::string_view fileBytes);

} // namespace pelkaron::fuzz
