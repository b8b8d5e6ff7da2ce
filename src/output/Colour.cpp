// HTML colour codes and HSL blending.

#include "output/Colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pelkaron {

std::string HtmlColour(TColour c)
{
    char text[8];
    // Prints red, green, blue as two upper-case hex digits each, though the value stores red in
    // its low byte; seven characters plus the terminator fill the buffer.
    std::snprintf(text, sizeof text, "#%.2X%.2X%.2X", RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}

THSL ToHSL(TColour c)
{
    const double r = RedOf(c) / 255.0, g = GreenOf(c) / 255.0, b = BlueOf(c) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    THSL out;
    out.l = (mx + mn) / 2;
    const double d = mx - mn;
    // A grey, with all channels equal, keeps hue and saturation 0.
    if (d == 0)
        return out;
    out.s = out.l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    double h = 0;
    // Hue in sixths, from the largest channel's sector; adding 6 keeps red-led hues non-negative,
    // e.g. magenta gives (0 - 1) / 1 + 6 = 5, so h = 5/6.
    if (mx == r)
        h = (g - b) / d + (g < b ? 6 : 0);
    else if (mx == g)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    out.h = h / 6;
    return out;
}

namespace {

double HueToChannel(double p, double q, double t)
{
    // Wraps t only once, which is enough because callers shift h by at most 1/3.
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

// Clamps before scaling, so a channel outside 0 ... 1 still fits in a byte.
int Byte(double x) { return static_cast<int>(std::lround(std::clamp(x, 0.0, 1.0) * 255)); }

} // namespace

TColour FromHSL(double h, double s, double l)
{
    if (s == 0)
        return RGBColour(Byte(l), Byte(l), Byte(l));
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    return RGBColour(Byte(HueToChannel(p, q, h + 1.0 / 3)), Byte(HueToChannel(p, q, h)),
                     Byte(HueToChannel(p, q, h - 1.0 / 3)));
}

TColour BlendColour(TColour c1, TColour c2, double hi, double lo, double v)
{
    if (hi == lo)
        return c1;
    const double t = std::clamp((v - lo) / (hi - lo), 0.0, 1.0);
    if (t == 0)
        return c1;
    if (t == 1)
        return c2;
    const THSL a = ToHSL(c1), b = ToHSL(c2);
    return FromHSL((1 - t) * a.h + t * b.h, (1 - t) * a.s + t * b.s, (1 - t) * a.l + t * b.l);
}

} // namespace pelkaron
