#include "persist/Extended80.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace pelkaron {

namespace {

constexpr int kExtBias = 16383;
constexpr int kExtMaxExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kFraction52 = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kDoubleExponentMask = std::uint64_t{0x7FF} << 52;
constexpr std::uint64_t kDoubleSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kDoubleQuietBit = std::uint64_t{1} << 51;

// Rounds m / 2^shift to the nearest integer, ties to even (shift 1 ... 64).
std::uint64_t ShiftRoundEven(std::uint64_t m, int shift)
{
    if (shift >= 64) {
        // The whole mantissa lies below the unit. At shift 64 it rounds to 1
        // when above one half (exactly one half ties to the even 0).
        if (shift > 64)
            return 0;
        return m > kIntegerBit ? 1 : 0;
    }
    const std::uint64_t kept = m >> shift;
    const std::uint64_t rest = m & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (kept & 1) != 0))
        return kept + 1;
    return kept;
}

} // namespace

std::uint64_t Extended80::Mantissa() const
{
    std::uint64_t m = 0;
    for (int i = 7; i >= 0; --i)
        m = (m << 8) | bytes[static_cast<size_t>(i)];
    return m;
}

int Extended80::Exponent() const { return ((bytes[9] & 0x7F) << 8) | bytes[8]; }

bool Extended80::Negative() const { return (bytes[9] & 0x80) != 0; }

Extended80 Extended80::FromParts(bool negative, int exponent, std::uint64_t mantissa)
{
    Extended80 x;
    for (size_t i = 0; i < 8; ++i)
        x.bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    const int e = exponent & kExtMaxExponent;
    x.bytes[8] = static_cast<std::uint8_t>(e & 0xFF);
    x.bytes[9] = static_cast<std::uint8_t>((e >> 8) | (negative ? 0x80 : 0));
    return x;
}

double ExtendedToDouble(const Extended80& x)
{
    const std::uint64_t sign = x.Negative() ? kDoubleSignBit : 0;
    std::uint64_t m = x.Mantissa();
    int e = x.Exponent();

    if (e == kExtMaxExponent) {
        const std::uint64_t fraction = m & ~kIntegerBit;
        if ((m & kIntegerBit) != 0 && fraction == 0)
            return std::bit_cast<double>(sign | kDoubleExponentMask);
        std::uint64_t payload = (fraction >> 11) & kFraction52;
        if (payload == 0)
            payload = kDoubleQuietBit;
        return std::bit_cast<double>(sign | kDoubleExponentMask | payload);
    }
    if (m == 0)
        return std::bit_cast<double>(sign);
    // Value = m * 2^(e - 16446); an extended denormal uses the exponent of e = 1.
    if (e == 0)
        e = 1;
    const int lead = std::countl_zero(m);
    m <<= lead;
    const int unbiased = e - kExtBias - lead; // value = 1.f * 2^unbiased

    if (unbiased > 1023)
        return std::bit_cast<double>(sign | kDoubleExponentMask);
    if (unbiased >= -1022) {
        std::uint64_t kept = ShiftRoundEven(m, 11); // 53 significant bits
        int biased = unbiased + 1023;
        if (kept == (std::uint64_t{1} << 53)) {
            kept >>= 1;
            ++biased;
            if (biased >= 0x7FF)
                return std::bit_cast<double>(sign | kDoubleExponentMask);
        }
        return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(biased) << 52) | (kept & kFraction52));
    }
    // Double denormal: fraction = m * 2^(unbiased - 63 + 1074), a right shift
    // of at least 12 bits. Rounding up into 2^52 gives the smallest normal,
    // whose bit pattern is exactly that sum.
    const int shift = -(unbiased + 1011);
    const std::uint64_t fraction = ShiftRoundEven(m, shift);
    return std::bit_cast<double>(sign | fraction);
}

Extended80 DoubleToExtended(double value)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits & kDoubleSignBit) != 0;
    const int e = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t f = bits & kFraction52;

    if (e == 0x7FF)
        return Extended80::FromParts(negative, kExtMaxExponent, kIntegerBit | (f << 11));
    if (e == 0) {
        if (f == 0)
            return Extended80::FromParts(negative, 0, 0);
        // Denormal double f * 2^-1074: normalise so that the integer bit is set.
        const int lead = std::countl_zero(f);
        return Extended80::FromParts(negative, 15372 - lead, f << lead);
    }
    return Extended80::FromParts(negative, e - 1023 + kExtBias, kIntegerBit | (f << 11));
}

long double ExtendedToLongDouble(const Extended80& x)
{
    const std::uint64_t m = x.Mantissa();
    const int e = x.Exponent();
    long double r;
    if (e == kExtMaxExponent) {
        if ((m & kIntegerBit) != 0 && (m & ~kIntegerBit) == 0)
            r = std::numeric_limits<long double>::infinity();
        else
            r = std::numeric_limits<long double>::quiet_NaN();
    } else {
        // (long double)m is exact with a 64-bit mantissa and rounded otherwise;
        // ldexp then scales exactly unless the result leaves the range.
        r = std::ldexp(static_cast<long double>(m), (e == 0 ? 1 : e) - kExtBias - 63);
    }
    return x.Negative() ? -r : r;
}

Extended80 LongDoubleToExtended(long double value)
{
    const bool negative = std::signbit(value);
    if (std::isnan(value))
        return Extended80::FromParts(negative, kExtMaxExponent, kIntegerBit | (kIntegerBit >> 1));
    if (std::isinf(value))
        return Extended80::FromParts(negative, kExtMaxExponent, kIntegerBit);
    if (value == 0)
        return Extended80::FromParts(negative, 0, 0);

    int e2 = 0;
    const long double f = std::frexp(std::fabs(value), &e2); // |value| = f * 2^e2, f in [0.5, 1)
    int biased = e2 - 1 + kExtBias;
    // The mantissa is f * 2^64 for a normal value and f * 2^(e2 + 16445) for
    // a denormal one (biased exponent 0, scale 2^-16445).
    const int scale = biased >= 1 ? 64 : e2 + 16445;
    if (biased < 1)
        biased = 0;
    const long double scaled = std::nearbyint(std::ldexp(f, scale));
    if (scaled >= 0x1p64L) {
        // Rounding carried into a 65th bit.
        ++biased;
        if (biased >= kExtMaxExponent)
            return Extended80::FromParts(negative, kExtMaxExponent, kIntegerBit);
        return Extended80::FromParts(negative, biased, kIntegerBit);
    }
    std::uint64_t m = static_cast<std::uint64_t>(scaled);
    if (biased == 0 && (m & kIntegerBit) != 0)
        biased = 1; // a denormal that rounded up to the smallest normal
    if (biased >= kExtMaxExponent)
        return Extended80::FromParts(negative, kExtMaxExponent, kIntegerBit);
    return Extended80::FromParts(negative, biased, m);
}

} // namespace pelkaron
