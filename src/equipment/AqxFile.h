#pragma once
// The coil data file (".aqx"): an XML document with the root "datafile"
// (attributes program, generator and version "1.0.0.0"), the project
// properties "fileprops" and the condenser coil "condcoil". Older files are
// binary: the header string "ACC 1.1.0.0 DataFile", the project properties
// and the coil in the component-stream encoding.
//
// Reading is all or nothing: the file is read into a scratch coil and
// scratch properties, checked, and only a whole, sound file is swapped into
// the caller's coil; a file that fails anywhere leaves the caller's coil,
// its properties and the refrigerant library's selection as they were.

#include "persist/CalendarDate.h"
#include "persist/ProjectProperties.h"

#include <string>
#include <string_view>

namespace pelkaron {

class TCondCoil;

/// The root element of a coil data file and its format version.
inline constexpr const char* kAqxRoot = "datafile";
inline constexpr const char* kAqxVersion = "1.0.0.0";
/// The program name written into (and expected in) the files.
inline constexpr const char* kAqxProgram = "pelkaron";
/// The first string of an older binary condenser coil file.
inline constexpr const char* kAqxLegacyHeader = "ACC 1.1.0.0 DataFile";

/// The message of a file that is not a coil data file of this program.
inline constexpr const char* kAqxInvalidFormat = "Invalid file format...";
/// The message of a coil data file that cannot be read.
inline constexpr const char* kAqxReadError = "Error reading file...";

/// Writes a coil data file through WriteFileAtomic: the old file stays whole
/// when the write fails, which throws EFileWriteError ("Unable to write to <path>").
void WriteAqxFile(const std::string& path, const TProjectProperties& props, const TCondCoil& coil,
                  std::string_view program = kAqxProgram);

/// The bytes of the older binary form: header, properties, the coil's stream.
std::string LegacyAqxBytes(const TProjectProperties& props, const TCondCoil& coil,
                           std::string_view header = kAqxLegacyHeader);

/// How a read went.
struct TAqxReadResult {
    bool ok = false;
    bool legacy = false; ///< the file was of the older binary form
    std::string message; ///< when not ok: kAqxInvalidFormat or kAqxReadError, a
                         ///< line break, the path, ": " and what is wrong
    std::string notice;  ///< when ok: "" or, for the user, the path, ": " and
                         ///< what the read had to change in the file's texts
};

/// Reads a coil data file of either form into coil and props, all or nothing.
/// Control characters in the project properties' texts, which the XML form
/// cannot keep, become spaces, and the notice says so.
TAqxReadResult ReadAqxFile(const std::string& path, TCondCoil& coil, TProjectProperties& props,
                           const CalendarDate& today, std::string_view program = kAqxProgram,
                           std::string_view legacyHeader = kAqxLegacyHeader);

/// Empty when coil holds values a coil can work with, otherwise what is wrong
/// ("the leaving air is not a moist-air state").
std::string CheckCoilData(const TCondCoil& coil);

} // namespace pelkaron
