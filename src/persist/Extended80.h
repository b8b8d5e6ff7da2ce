#pragma once
// The 10-byte extended-precision float of the component streams: a 64-bit
// mantissa with an explicit integer bit (bytes 0-7, little-endian), then a
// 15-bit exponent with bias 16383 and the sign in the top bit (bytes 8-9).
// The conversions work on the bits, so they give the same answer on every
// platform whatever its own long double is.

#include <array>
#include <cstdint>

namespace pelkaron {

/// The raw bytes of one extended-precision value, in file order.
struct Extended80 {
    std::array<std::uint8_t, 10> bytes{};

    /// The 64-bit mantissa, integer bit included (bit 63).
    std::uint64_t Mantissa() const;
    /// The biased exponent, 0 ... 0x7FFF.
    int Exponent() const;
    bool Negative() const;
    /// Assembles the bytes from their parts (exponent masked to 15 bits).
    static Extended80 FromParts(bool negative, int exponent, std::uint64_t mantissa);

    bool operator==(const Extended80&) const = default;
};

/// The double nearest to an extended value: rounds to nearest, ties to even;
/// values beyond the double range become infinities, values below half the
/// smallest double denormal become signed zeros. NaNs keep their sign and the
/// top 52 bits of their payload (a payload lost that way gives a quiet NaN).
/// Unnormals (exponent set, integer bit clear) are read by their arithmetic
/// value m * 2^(e - 16446); a cleared integer bit with the top exponent is a NaN.
double ExtendedToDouble(const Extended80& x);

/// The extended value equal to a double; exact for every double, including
/// denormals, signed zeros, infinities and NaN payloads.
Extended80 DoubleToExtended(double value);

/// The long double nearest to an extended value (exact where long double has
/// a 64-bit mantissa, as on x86-64). NaNs become quiet NaNs of the same sign.
long double ExtendedToLongDouble(const Extended80& x);

/// The extended value nearest to a long double (exact where long double has a
/// 64-bit mantissa or less); rounds to nearest, ties to even, otherwise.
Extended80 LongDoubleToExtended(long double value);

} // namespace pelkaron
