#pragma once
// The text rules of the range file (".qrd"): its section and key names, the
// comma-separated number lists in which a model keeps its temperatures and
// result rows, and the temperature limits of the whole range that the header
// carries. The operations that read and write a range (header, models, "Solve
// Range") are those of TRangeSession.

#include "equipment/CompData.h"
#include "persist/IniFile.h"

#include <cstdint>

#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

namespace rangefile {

inline constexpr std::string_view kHeader = "Header";
// Keys of the header section.
inline constexpr std::string_view kManuf = "Manuf";
inline constexpr std::string_view kDescription = "Description";
inline constexpr std::string_view kPicture = "Picture";
inline constexpr std::string_view kRefrig = "Refrig";
inline constexpr std::string_view kFreq = "Freq";
inline constexpr std::string_view kHrf = "hrf";
inline constexpr std::string_view kBaromPressure = "BaromPressure";
inline constexpr std::string_view kAirVelocity = "Condenser Inlet Air Velocity";
inline constexpr std::string_view kTeLo = "TeLo";
inline constexpr std::string_view kTeHi = "TeHi";
inline constexpr std::string_view kTaLo = "TaLo";
inline constexpr std::string_view kTaHi = "TaHi";
// Keys of a model section (Description, Refrig, Freq and hrf as above).
inline constexpr std::string_view kCompressor = "Compressor";
inline constexpr std::string_view kCondenser = "Condenser";
inline constexpr std::string_view kCoilMaker = "Cond CoilMaker";
inline constexpr std::string_view kCoilMR = "Cond CoilMR";
inline constexpr std::string_view kTe = "Te";
inline constexpr std::string_view kTa = "Ta";
// Result rows: the prefix and the row number from 1, "Valid1", "Qe3" ...
inline constexpr std::string_view kValid = "Valid";
inline constexpr std::string_view kQe = "Qe";
inline constexpr std::string_view kPw = "Pw";
inline constexpr std::string_view kQc = "Qc";
inline constexpr std::string_view kTc = "Tc";

/// Defaults of the header when reading.
inline constexpr std::string_view kDefaultPicture = "Pelkaron.gif";
inline constexpr std::string_view kDefaultRefrigerant = "R22";
inline constexpr double kDefaultBarometer = 101.325; // kPa
inline constexpr double kDefaultAirVelocity = 2.9;   // m/s
/// Default coil maker of a model section.
inline constexpr std::string_view kDefaultCoilMaker = "Typical";

/// The largest range file read: a range of a thousand models on the largest
/// grid takes about 20 MB.
inline constexpr std::uint64_t kMaxFileSize = 64ull << 20;
/// How a range file is read: at most kMaxFileSize bytes, and a file that is
/// not UTF-8 as Windows-1252 (kept in that code page when written back).
TIniReadOptions ReadOptions();

/// A key's value as the range file reads it (of any length).
std::string ReadValue(const TCustomIniFile& ini, std::string_view section, std::string_view key, std::string_view def);

/// The eight keys of a model section that describe the model and its
/// equipment, as text, in the order they are written.
struct TModelKeys {
    std::string Description;
    std::string Compressor;
    std::string Condenser;
    std::string CoilMaker;
    std::string CoilMR;
    std::string Refrig;
    std::string Freq;
    std::string Hrf;
    bool operator==(const TModelKeys&) const = default;
};
/// The model's keys as the section holds them (missing keys give "").
TModelKeys ReadModelKeys(const TCustomIniFile& ini, std::string_view section);
/// Writes Description, Compressor, Condenser, "Cond CoilMaker", "Cond CoilMR",
/// Refrig, Freq and hrf in this order (the one place that writes them).
void WriteModelKeys(TCustomIniFile& ini, std::string_view section, const TModelKeys& keys);

/// True for the key of a result row ("Valid3", "qe12"): a result prefix and
/// a row number from 1; the number goes into row.
bool IsRowKey(std::string_view key, std::size_t& row);
/// Removes the result rows numbered above rows from a model section (what a
/// larger grid solved before left behind).
void EraseRowsBeyond(TCustomIniFile& ini, std::string_view section, std::size_t rows);

/// The key of result row n (from 1): RowKey("Qe", 3) = "Qe3".
std::string RowKey(std::string_view prefix, std::size_t n);

/// Items of a number list: every space removed, one trailing "," removed,
/// split at commas; an empty text gives no items.
std::vector<std::string> ListItems(std::string_view text);
/// A list of numbers; an item that does not convert gives 0.
TDoubleDynArray ReadNumberList(std::string_view text);
/// A result row of exactly `length` values, each item × scale; missing items
/// leave 0, items beyond the row are ignored, items that do not convert give 0.
TDoubleDynArray ReadNumberRow(std::string_view text, std::size_t length, double scale);
/// A row of flags converted as integers (items that do not convert give 0).
std::vector<std::int32_t> ReadIntRow(std::string_view text, std::size_t length);

/// Values × scale in the format ("%0.3f"), joined by ", ".
std::string FormatNumberList(const std::vector<double>& values, std::string_view format, double scale = 1.0);
/// Integers joined by ", ".
std::string FormatIntList(const std::vector<std::int32_t>& values);

/// The lowest and highest first-or-last values of a list key over every model
/// section; Lo starts at +2147483647 and Hi at −2147483647.
struct ListLimits {
    double Lo = 2147483647.0;
    double Hi = -2147483647.0;
};
/// For each section but the header, in file order: the key's value split at
/// commas into trimmed items, its first and last items as numbers (a value
/// that is missing, empty or does not convert there is skipped).
ListLimits ScanListLimits(const TCustomIniFile& ini, std::string_view key);

} // namespace rangefile
} // namespace pelkaron
