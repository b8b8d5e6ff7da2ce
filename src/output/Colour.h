#pragma once
// Colours of reports: HTML colour codes and blending through hue, saturation
// and lightness. A colour value keeps red in its low byte (0x00BBGGRR).

#include <cstdint>
#include <string>

namespace pelkaron {

using TColour = std::uint32_t;

/// 0x00BBGGRR from bytes.
constexpr TColour RGBColour(int r, int g, int b)
{
    return static_cast<TColour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(TColour c) { return c & 0xFF; }
constexpr int GreenOf(TColour c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(TColour c) { return (c >> 16) & 0xFF; }

/// "#RRGGBB" in upper-case hexadecimal digits.
std::string HtmlColour(TColour c);

/// Hue (fraction of the circle), saturation and lightness, each 0 ... 1.
struct THSL {
    double h = 0;
    double s = 0;
    double l = 0;
};
THSL ToHSL(TColour c);
TColour FromHSL(double h, double s, double l);

/// t = (v - lo) / (hi - lo) limited to 0 ... 1; hue, saturation and lightness
/// each (1 - t) c1 + t c2 (hue not wrapped). c1 for v at or below lo, c2 at or
/// above hi; c1 when hi equals lo.
TColour BlendColour(TColour c1, TColour c2, double hi, double lo, double v);

} // namespace pelkaron
