// The number layer: every text a file or an entry can hold goes through
// TryStrToFloat / TryStrToInt, and every pattern a setting can hold through
// Format. Checks that a number read is finite and that what Format writes
// reads back.

#include "FuzzSupport.h"

#include "base/Format.h"

#include <cmath>
#include <cstring>

using namespace pelkaron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::Bytes(data, size);

    double f = 0.0;
    if (TryStrToFloat(text, f)) {
        FUZZ_CHECK(std::isfinite(f));
        double back = 0.0;
        FUZZ_CHECK(TryStrToFloat(FloatToStr(f), back));
        FUZZ_CHECK(std::fabs(back - f) <= 1e-14 * std::fabs(f));
        FUZZ_CHECK(StrToFloatDef(text, -1.0) == f);
    }
    long long i64 = 0;
    if (TryStrToInt64(text, i64)) {
        long long back = 0;
        FUZZ_CHECK(TryStrToInt64(IntToStr(i64), back) && back == i64);
    }
    int i32 = 0;
    if (TryStrToInt(text, i32))
        FUZZ_CHECK(StrToIntDef(text, i32 ^ 1) == i32);

    // The first line is a pattern; the bytes after it give the arguments.
    std::string_view pattern;
    std::string_view rest;
    fuzz::SplitFirstLine(text, pattern, rest);
    double value = 0.0;
    long long integer = 0;
    if (rest.size() >= sizeof value)
        std::memcpy(&value, rest.data(), sizeof value);
    if (rest.size() >= sizeof value + sizeof integer)
        std::memcpy(&integer, rest.data() + sizeof value, sizeof integer);
    const std::string_view words = rest.size() > 16 ? rest.substr(16) : std::string_view();
    (void)Format(pattern, {value, integer, words, -value, static_cast<int>(integer)});
    (void)Format(pattern, {});
    (void)FormatValue(pattern, value);
    (void)FormatValue(pattern, integer);
    (void)FormatValue(pattern, words);

    // Whatever Format writes of a finite value with a float type reads back
    // (short of the top of the range, where rounding up leaves it).
    static constexpr const char* kPatterns[] = {"%0.3f", "%g", "%0.6g", "%e", "%0.2e", "%0.15g", "%0.0f"};
    if (std::isfinite(value) && std::fabs(value) < 1e300) {
        for (const char* p : kPatterns) {
            double back = 0.0;
            FUZZ_CHECK(TryStrToFloat(FormatValue(p, value), back));
        }
    }
    return 0;
}
