#pragma once
// The moist-air state file (".psx"): one TAirState record, 120 bytes, its
// fifteen doubles little-endian in the record's order. A file is taken only
// when every field is a finite number, the state is one the moist-air
// library can reach (within the bounds of the state window's rows, its
// enthalpy, humidity and relative humidity those of its dry and wet bulb),
// so a damaged or foreign file never becomes an absurd state.

#include "thermo/AirState.h"

#include <string>
#include <string_view>

namespace pelkaron {

/// Size of a ".psx" file, bytes.
inline constexpr std::size_t kPsxFileSize = 120;

/// The record as the 120 bytes of a ".psx" file.
std::string EncodePsx(const TAirState& state);

/// Decodes and checks the bytes of a ".psx" file. Returns "" and fills state,
/// or says what is wrong ("size 96 bytes, not 120", "dry bulb 300 outside
/// -60 ... 150") and leaves state as it was.
std::string DecodePsx(std::string_view bytes, TAirState& state);

/// Reads a ".psx" file into state. Returns "" on success; otherwise the
/// message for the user ("Error reading file <path>" when it cannot be read,
/// "Invalid file format...\n<path>: <what is wrong>" when its contents are
/// refused), and state is unchanged.
std::string LoadPsxFile(const std::string& path, TAirState& state);

/// Writes the state as a ".psx" file (WriteFileAtomic); throws EFileWriteError.
void SavePsxFile(const std::string& path, const TAirState& state);

} // namespace pelkaron
