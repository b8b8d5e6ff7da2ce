#pragma once
// The short size text that names a coil: "544 x 720  4r  12f  14c", height
// and length in millimetres, rows, fins per inch and circuits.

#include <string>
#include <string_view>

namespace pelkaron {

/// Error codes of reading a size text (and of the geometry's other checks).
enum TSizeTextError : int {
    steNone = 0,     ///< accepted
    steMissing = 1,  ///< an item is missing or not a number (also: geometry could not be derived)
    steFpi = 2,      ///< fins per inch outside 0 ... 30
    steHeight = 5,   ///< height outside 0.00625 ... 25 m
    steLength = 6,   ///< length outside 0.1 ... 50 m
    steRows = 7,     ///< rows outside 1 ... 20
    steCircuits = 8, ///< circuits outside 1 ... 1600
};

/// Accepted ranges of the size text; the geometry's setters keep to them too.
inline constexpr double kMinHeight = 0.00625; // m
inline constexpr double kMaxHeight = 25.0;    // m
inline constexpr double kMinLength = 0.1;     // m
inline constexpr double kMaxLength = 50.0;    // m
inline constexpr int kMinRows = 1;
inline constexpr int kMaxRows = 20;
inline constexpr double kMaxFpi = 30.0; // fins per inch (above 0)
inline constexpr double kMinCircuits = 1.0;
inline constexpr double kMaxCircuits = 1600.0;

/// The values a size text holds.
struct TSizeText {
    double Height = 0.0; ///< finned height, m
    double Length = 0.0; ///< finned length, m
    int Rows = 0;        ///< rows deep
    double Fpi = 0.0;    ///< fins per inch
    double Circ = 0.0;   ///< circuits
};

/// Reads a size text: the text is split at blanks and at the characters
/// "(", ")", "-", "/", "X", "x", "c", "f" and "r", and the first five items
/// are height (mm), length (mm), rows, fins per inch and circuits. Returns a
/// TSizeTextError; values holds what was read only when the result is 0.
/// The range checks run in the order height, length, rows, fpi, circuits and
/// the last failing one gives the code. A fin density of 0 is refused (code 2):
/// a coil needs fins for its fin pitch to exist.
int ReadSizeText(std::string_view text, TSizeText& values);

/// The size text "%0.0f x %0.0f  %dr  %0.6gf  %0.4gc" of height and length
/// (m, written in mm), rows, fins per inch and circuits.
std::string FormatSizeText(double height_m, double length_m, int rows, double fpi, double circ);

} // namespace pelkaron
