/*
 * Tests conversions between double, long double and an 80-bit extended value, stored as ten bytes
 * holding a sign, a 15-bit exponent and an explicit 64-bit mantissa. Doubles must survive a round
 * trip bit for bit, and known values must encode to fixed fields and bytes. Extended values
 * outside the double range must round to nearest even, overflowing to infinity and underflowing to
 * zero. Where long double is itself the 80-bit format, every conversion must also match the
 * processor's.
 */
#include "persist/Extended80.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace pelkaron;

namespace {

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Builds a value straight from its fields, so tests can make encodings that no double produces.
Extended80 Ext(bool negative, int exponent, std::uint64_t mantissa)
{
    return Extended80::FromParts(negative, exponent, mantissa);
}

// The explicit integer bit, which is set in the normal encodings here and clear for zero and
// extended denormals.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
// True only where long double carries a 64-bit mantissa; the tests that compare against long
// double bits depend on it.
constexpr bool kLongDoubleIsExtended = std::numeric_limits<long double>::digits == 64;

} // namespace

TEST(Extended80, DoubleRoundTripsBitForBit)
{
    // Covers both zeros, double denormals at both ends, the normal extremes, both infinities, and
    // NaNs including one with a payload and the sign set.
    const double values[] = {
        0.0,
        -0.0,
        1.0,
        -1.0,
        1.0 / 3.0,
        -2.5,
        0.1,
        273.15,
        -1e-310,
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        std::bit_cast<double>(std::uint64_t{0x000FFFFFFFFFFFFF}), // largest denormal
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        std::bit_cast<double>(std::uint64_t{0xFFF0000000000001}), // negative signalling NaN, payload 1
    };
    for (double v : values) {
        const Extended80 x = DoubleToExtended(v);
        EXPECT_EQ(Bits(ExtendedToDouble(x)), Bits(v)) << v;
        // NaN never compares equal, so the long double checks skip it; its bits are still checked
        // above.
        if (!std::isnan(v)) {
            EXPECT_EQ(ExtendedToLongDouble(x), static_cast<long double>(v)) << v;
            // Equality cannot tell 0.0 from -0.0, so the sign is checked separately.
            EXPECT_EQ(std::signbit(ExtendedToLongDouble(x)), std::signbit(v)) << v;
            EXPECT_EQ(LongDoubleToExtended(static_cast<long double>(v)), x) << v;
        }
    }
}

TEST(Extended80, KnownEncodings)
{
    struct Case {
        double value;
        bool negative;
        int exponent;
        std::uint64_t mantissa;
    };
    // 1/3 as a double has 53 significant bits, so the lowest 11 mantissa bits are zero, hence the
    // 0x800 ending. The double denormal 2^-1074 becomes a normal extended value with only the
    // integer bit set and exponent 16383 - 1074.
    const Case cases[] = {
        {1.0, false, 0x3FFF, kTop},
        {-2.0, true, 0x4000, kTop},
        {1.0 / 3.0, false, 0x3FFD, 0xAAAAAAAAAAAAA800},
        {0.0, false, 0, 0},
        {-0.0, true, 0, 0},
        {std::numeric_limits<double>::denorm_min(), false, 16383 - 1074, kTop},
        {std::numeric_limits<double>::infinity(), false, 0x7FFF, kTop},
    };
    for (const Case& c : cases) {
        const Extended80 x = DoubleToExtended(c.value);
        EXPECT_EQ(x.Negative(), c.negative) << c.value;
        EXPECT_EQ(x.Exponent(), c.exponent) << c.value;
        EXPECT_EQ(x.Mantissa(), c.mantissa) << c.value;
    }
    // Byte order: mantissa first, little-endian; sign and exponent last.
    const Extended80 one = DoubleToExtended(1.0);
    // Byte 7 holds the top mantissa byte with the integer bit, and bytes 8 and 9 hold exponent
    // 0x3FFF little-endian with the sign bit clear.
    const std::array<std::uint8_t, 10> oneBytes{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    EXPECT_EQ(one.bytes, oneBytes);
}

TEST(Extended80, ValuesThatDoNotFitADoubleAreRoundedToNearestEven)
{
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double maxD = std::numeric_limits<double>::max();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        Extended80 x;
        double expected;
    };
    // A double keeps the top 53 of the 64 mantissa bits, so bit 10 is half a unit in the last
    // place. Setting only that bit is an exact tie, and any lower bit pushes past it. Exponents
    // count from 0x3FFF, the exponent of 1.0, so 0x3FFF - 1075 is 2^-1075, half the smallest
    // denormal.
    const Case cases[] = {
        {"1 + 2^-53, a tie, stays at the even 1", Ext(false, 0x3FFF, kTop | (1u << 10)), 1.0},
        {"just above the tie rounds up", Ext(false, 0x3FFF, kTop | (1u << 10) | 1), 1.0 + 0x1p-52},
        {"1 + 3*2^-53, a tie, goes to the even neighbour", Ext(false, 0x3FFF, kTop | (3u << 10)), 1.0 + 0x1p-51},
        {"all ones carries into the next binade", Ext(true, 0x3FFF, ~std::uint64_t{0}), -2.0},
        {"2^1024 overflows", Ext(false, 0x3FFF + 1024, kTop), inf},
        {"huge exponent overflows, sign kept", Ext(true, 0x7FFE, kTop), -inf},
        {"max + half an ulp ties to infinity", Ext(false, 0x3FFF + 1023, ~std::uint64_t{0} << 10), inf},
        {"max + less than half an ulp stays max", Ext(false, 0x3FFF + 1023, (~std::uint64_t{0} << 11) | 0x3FF), maxD},
        {"2^-1075, a tie, underflows to zero", Ext(false, 0x3FFF - 1075, kTop), 0.0},
        {"just above 2^-1075 gives the smallest denormal", Ext(false, 0x3FFF - 1075, kTop | 1), tiny},
        {"2^-1076 underflows", Ext(false, 0x3FFF - 1076, kTop), 0.0},
        {"1.5 denormal units tie to 2", Ext(false, 0x3FFF - 1074, kTop | (kTop >> 1)), 2 * tiny},
        {"2.5 denormal units tie to 2", Ext(false, 0x3FFF - 1073, kTop | (kTop >> 2)), 2 * tiny},
        {"largest denormal rounding up becomes the smallest normal", Ext(false, 0x3FFF - 1023, ~std::uint64_t{0}),
         std::numeric_limits<double>::min()},
        {"extended denormal underflows", Ext(false, 0, 0x0000000012345678), 0.0},
        {"smallest extended normal underflows", Ext(false, 1, kTop), 0.0},
        {"an unnormal is read by its value", Ext(false, 0x3FFF, kTop >> 1), 0.5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bits(ExtendedToDouble(c.x)), Bits(c.expected)) << c.what;

    // Extended denormals lie far below the double range, so they go to zero with the sign kept.
    EXPECT_EQ(Bits(ExtendedToDouble(Ext(true, 0, 5))), Bits(-0.0)) << "negative underflow keeps the sign";
    // With the all-ones exponent, any bit beside the integer bit gives a NaN, even one the double
    // cannot hold, and a clear integer bit is read as NaN too.
    EXPECT_TRUE(std::isnan(ExtendedToDouble(Ext(false, 0x7FFF, kTop | 1)))) << "payload only in the low bits";
    EXPECT_TRUE(std::isnan(ExtendedToDouble(Ext(false, 0x7FFF, 0)))) << "pseudo-infinity";
}

TEST(Extended80, LongDoubleKeepsTheFullMantissa)
{
    if constexpr (kLongDoubleIsExtended) {
        // 1 + 2^-63 needs the lowest mantissa bit, which a double would drop.
        const long double v = 1.0L + 0x1p-63L;
        const Extended80 x = LongDoubleToExtended(v);
        EXPECT_EQ(x.Mantissa(), kTop | 1);
        EXPECT_EQ(x.Exponent(), 0x3FFF);
        EXPECT_EQ(ExtendedToLongDouble(x), v);
        // Three times the smallest long double denormal encodes as mantissa 3 with exponent 0 and
        // no integer bit.
        const long double denormal = std::numeric_limits<long double>::denorm_min() * 3;
        EXPECT_EQ(LongDoubleToExtended(denormal), Ext(false, 0, 3));
        EXPECT_EQ(ExtendedToLongDouble(Ext(true, 0, 3)), -denormal);
    } else {
        GTEST_SKIP() << "long double has no 64-bit mantissa here";
    }
}

// Where long double is the 80-bit format, the processor's own conversions are
// an independent check of the bit arithmetic, across the boundaries of the
// double range where rounding, overflow and underflow happen.
TEST(Extended80, AgreesWithTheHardwareConversions)
{
    if constexpr (!kLongDoubleIsExtended) {
        GTEST_SKIP() << "long double has no 64-bit mantissa here";
    } else {
        // A fixed seed makes any failure repeatable.
        std::mt19937_64 random(20240611);
        // The centres are 1.0, the top double binade, the smallest normal double, the smallest
        // double denormal, the smallest normal extended and the largest finite extended. Exponents
        // vary by up to 4 either side and are clamped so the all-ones exponent never appears.
        const int centres[] = {0x3FFF, 0x3FFF + 1023, 0x3FFF - 1022, 0x3FFF - 1074, 1, 0x7FFE};
        for (int centre : centres) {
            for (int k = 0; k < 4000; ++k) {
                const int exponent = std::clamp(centre + static_cast<int>(random() % 9) - 4, 0, 0x7FFE);
                std::uint64_t mantissa = random();
                // One sample in four clears the bits below the tie bit, and one in four is an
                // exact tie with random upper bits; the rest are fully random.
                if (k % 4 == 0)
                    mantissa &= ~std::uint64_t{0} << 10; // near ties
                if (k % 4 == 1)
                    mantissa = (mantissa & (~std::uint64_t{0} << 11)) | (1u << 10);
                // The integer bit follows the exponent, so every sample is a canonical normal or
                // denormal encoding.
                mantissa = exponent == 0 ? (mantissa & ~kTop) : (mantissa | kTop);
                // Bit 3 of k flips the sign in runs of eight samples.
                const Extended80 x = Ext((k & 8) != 0, exponent, mantissa);

                long double hardware = 0;
                // Copying the ten bytes lets the hardware read the same encoding; this relies on a
                // long double starting with the 80-bit value in this byte order.
                std::memcpy(&hardware, x.bytes.data(), 10);
                ASSERT_EQ(ExtendedToLongDouble(x), hardware);
                ASSERT_EQ(Bits(ExtendedToDouble(x)), Bits(static_cast<double>(hardware)))
                    << "exponent " << exponent << " mantissa " << mantissa;
                ASSERT_EQ(LongDoubleToExtended(hardware), x);
            }
        }
    }
}
