/*
 * Tests a tagged binary stream. TStreamWriter puts a tag byte before each value, choosing it by
 * type and range, and can also append untagged raw fields. TStreamReader reads the values back,
 * accepting compatible tags and converting 8-bit and UTF-16 strings to UTF-8. On a wrong tag, a
 * length beyond the data or truncation, the reader throws EStreamError naming the offset and tag.
 * Lists are a list tag, their items and an end tag, walked with EndOfList. Reads must mirror the
 * writes in order, because raw fields carry no tag to resync on.
 */
#include "persist/ComponentStream.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace pelkaron;

namespace {

// Each int is cast to char, so 0x80 to 0xFF land as those single bytes.
std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

// A record of the kind compressor files hold: tagged values, untagged bytes,
// a raw coefficient block and nested lists.
struct SampleRecord {
    std::string name = "ZR28K3E-TFD";
    std::string description = "Scroll, 50 Hz, \xC2\xB0"
                              "C ratings"; // UTF-8 degree sign
    int freq = 50;
    // One third written through the extended form must return bit for bit, so the 10-byte form has
    // to hold every bit of a double.
    double hrf = 1.0 / 3.0;
    double superheat = -11.1;
    bool flag1 = true;
    bool flag2 = false;
    // Negative zero, 1e300 and the subnormal -1e-310 are here so the bit-pattern comparison
    // catches any loss of sign, range or denormals.
    std::array<double, 9> coef{1.5, -2.25, 3e-5, 0, -0.0, 1e300, -1e-310, 7, 8};
    // The values sit on both sides of the int8, int16 and int32 limits, so the nested lists use
    // every integer tag width.
    std::vector<std::vector<int>> flags{{0, 1, -1}, {127, 128, -32769}};
};

std::string WriteSample(const SampleRecord& r)
{
    TStreamWriter w;
    w.WriteListBegin();
    w.WriteString(r.name);
    w.WriteString(r.description);
    w.WriteInteger(r.freq);
    w.WriteFloat(r.hrf);
    // Written with the double tag but read back with ReadFloat, which also accepts that tag.
    w.WriteDouble(r.superheat);
    w.WriteBoolean(r.flag1);
    w.WriteBoolean(r.flag2);
    // A raw byte has no tag; the reader must take it with ReadRawByte at exactly this point.
    w.WriteRawByte(1);
    w.WriteRawDoubles(r.coef);
    w.WriteListBegin();
    for (const auto& row : r.flags) {
        w.WriteListBegin();
        for (int v : row)
            w.WriteInteger(v);
        w.WriteListEnd();
    }
    w.WriteListEnd();
    w.WriteListEnd();
    return w.Take();
}

// Steps must match WriteSample one for one. List lengths are not stored, so each list is read
// until EndOfList sees the end tag, which ReadListEnd then consumes.
SampleRecord ReadSample(TStreamReader& rd)
{
    SampleRecord r;
    rd.ReadListBegin();
    r.name = rd.ReadString();
    r.description = rd.ReadString();
    r.freq = rd.ReadInteger();
    r.hrf = rd.ReadFloat();
    r.superheat = rd.ReadFloat();
    r.flag1 = rd.ReadBoolean();
    r.flag2 = rd.ReadBoolean();
    EXPECT_EQ(rd.ReadRawByte(), 1);
    rd.ReadRawDoubles(r.coef);
    r.flags.clear();
    rd.ReadListBegin();
    while (!rd.EndOfList()) {
        r.flags.emplace_back();
        rd.ReadListBegin();
        while (!rd.EndOfList())
            r.flags.back().push_back(rd.ReadInteger());
        rd.ReadListEnd();
    }
    rd.ReadListEnd();
    rd.ReadListEnd();
    return r;
}

} // namespace

TEST(ComponentStream, RecordRoundTrips)
{
    SampleRecord in;
    const std::string bytes = WriteSample(in);
    TStreamReader rd(bytes);
    SampleRecord out = ReadSample(rd);
    // AtEnd confirms that the reads used every byte written.
    EXPECT_TRUE(rd.AtEnd());
    EXPECT_EQ(out.name, in.name);
    EXPECT_EQ(out.description, in.description);
    EXPECT_EQ(out.freq, in.freq);
    EXPECT_EQ(out.hrf, in.hrf);
    EXPECT_EQ(out.superheat, in.superheat);
    EXPECT_EQ(out.flag1, in.flag1);
    EXPECT_EQ(out.flag2, in.flag2);
    for (size_t i = 0; i < in.coef.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(out.coef[i]), std::bit_cast<std::uint64_t>(in.coef[i]));
    EXPECT_EQ(out.flags, in.flags);
}

TEST(ComponentStream, WriterChoosesTheTags)
{
    struct Case {
        const char* what;
        std::function<void(TStreamWriter&)> write;
        std::string bytes;
    };
    // The integer tag takes the smallest width that holds the value. -128 fits tag 2, 128 needs
    // tag 3 (little-endian 0x0080), and -32769 needs tag 4. An ASCII string uses tag 6 with a
    // one-byte length; non-ASCII uses tag 20 with a four-byte length. Tag 5 holds a 64-bit
    // mantissa and then a 16-bit sign-and-exponent. A raw text field of 4 bytes keeps 3 characters
    // and a zero.
    const Case cases[] = {
        {"short ASCII string", [](TStreamWriter& w) { w.WriteString("R22"); }, Bytes({6, 3, 'R', '2', '2'})},
        {"empty string", [](TStreamWriter& w) { w.WriteString(""); }, Bytes({6, 0})},
        {"non-ASCII string", [](TStreamWriter& w) { w.WriteString("\xC3\xA9"); }, Bytes({20, 2, 0, 0, 0, 0xC3, 0xA9})},
        {"int8", [](TStreamWriter& w) { w.WriteInteger(-128); }, Bytes({2, 0x80})},
        {"int16", [](TStreamWriter& w) { w.WriteInteger(128); }, Bytes({3, 0x80, 0})},
        {"int32", [](TStreamWriter& w) { w.WriteInteger(-32769); }, Bytes({4, 0xFF, 0x7F, 0xFF, 0xFF})},
        {"int64", [](TStreamWriter& w) { w.WriteInt64(std::int64_t{1} << 32); }, Bytes({19, 0, 0, 0, 0, 1, 0, 0, 0})},
        {"extended float", [](TStreamWriter& w) { w.WriteFloat(1.0); },
         Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {"double", [](TStreamWriter& w) { w.WriteDouble(1.0); }, Bytes({21, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"booleans and list",
         [](TStreamWriter& w) {
             // The list is tag 1, false and true are the bare tags 8 and 9, and tag 0 closes the
             // list.
             w.WriteListBegin();
             w.WriteBoolean(false);
             w.WriteBoolean(true);
             w.WriteListEnd();
         },
         Bytes({1, 8, 9, 0})},
        {"raw text field", [](TStreamWriter& w) { w.WriteRawText("abcdef", 4); }, Bytes({'a', 'b', 'c', 0})},
    };
    for (const Case& c : cases) {
        TStreamWriter w;
        c.write(w);
        EXPECT_EQ(w.Data(), c.bytes) << c.what;
    }

    TStreamWriter w;
    w.WriteString(std::string(255, 'x'));
    w.WriteString(std::string(256, 'y'));
    // 255 characters still fit the short form: tag, one length byte and text, 257 bytes. 256 needs
    // tag 12 with a four-byte length, so bytes 12, 0, 1, 0, 0 start at offset 257.
    ASSERT_EQ(w.Size(), 2 + 255 + 5 + 256);
    EXPECT_EQ(w.Data()[0], 6);
    EXPECT_EQ(w.Data().substr(257, 5), Bytes({12, 0, 1, 0, 0}));
}

// Each tag of the table, encoded with the value it carries, against what
// each kind of read makes of it.
TEST(ComponentStream, ReadingRulesPerTag)
{
    // An empty optional means that kind of read must throw.
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<std::string> asString;
        std::optional<std::int32_t> asInteger;
        std::optional<double> asFloat;
        bool asBoolean;
    };
    const auto none = std::nullopt;
    // The mantissa's top byte 0xC0 is binary 1.1, which is 1.5. Exponent 0x4000 is the 0x3FFF bias
    // plus one, so the value is 1.5 × 2 = 3.
    const std::string ext = Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40}); // 3.0
    const Case cases[] = {
        {"0 end of list", Bytes({0}), none, none, none, false},
        {"1 list", Bytes({1}), none, none, none, false},
        {"2 int8", Bytes({2, 0xFE}), none, -2, -2.0, false},
        {"3 int16", Bytes({3, 0x00, 0x80}), none, -32768, -32768.0, false},
        {"4 int32", Bytes({4, 0x00, 0x00, 0x00, 0x80}), none, std::numeric_limits<std::int32_t>::min(), -2147483648.0,
         false},
        {"5 extended", ext, none, none, 3.0, false},
        {"6 string", Bytes({6, 2, 'o', 'k'}), "ok", none, none, false},
        {"8 false", Bytes({8}), none, none, none, false},
        {"9 true", Bytes({9}), none, none, none, true},
        {"12 long string", Bytes({12, 2, 0, 0, 0, 'o', 'k'}), "ok", none, none, false},
        {"18 wide string", Bytes({18, 2, 0, 0, 0, 'o', 0, 'k', 0}), "ok", none, none, false},
        {"19 int64", Bytes({19, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), none, none, -1.0, false},
        {"20 UTF-8 string", Bytes({20, 2, 0, 0, 0, 'o', 'k'}), "ok", none, none, false},
        {"21 double", Bytes({21, 0, 0, 0, 0, 0, 0, 0x04, 0xC0}), none, none, -2.5, false},
        {"7 (not in the table)", Bytes({7, 1, 'x'}), none, none, none, false},
    };
    // Each case is read four ways, each time with a fresh reader at offset 0.
    for (const Case& c : cases) {
        {
            TStreamReader rd(c.bytes);
            if (c.asString) {
                EXPECT_EQ(rd.ReadString(), *c.asString) << c.what;
                EXPECT_TRUE(rd.AtEnd()) << c.what;
            } else {
                EXPECT_THROW(rd.ReadString(), EStreamError) << c.what;
                // A refused string read consumes nothing, not even the tag.
                EXPECT_EQ(rd.Position(), 0u) << c.what;
            }
        }
        {
            TStreamReader rd(c.bytes);
            if (c.asInteger) {
                EXPECT_EQ(rd.ReadInteger(), *c.asInteger) << c.what;
                EXPECT_TRUE(rd.AtEnd()) << c.what;
            } else {
                // Only tags 2, 3 and 4 give an integer. An int64 is refused even when, as here,
                // its value -1 would fit.
                EXPECT_THROW(rd.ReadInteger(), EStreamError) << c.what;
            }
        }
        {
            TStreamReader rd(c.bytes);
            if (c.asFloat) {
                EXPECT_EQ(rd.ReadFloat(), *c.asFloat) << c.what;
                EXPECT_TRUE(rd.AtEnd()) << c.what;
            } else {
                EXPECT_THROW(rd.ReadFloat(), EStreamError) << c.what;
            }
        }
        {
            TStreamReader rd(c.bytes);
            // ReadBoolean never throws on these tags: only tag 9 reads true. It consumes just the
            // tag byte, even when a payload follows.
            EXPECT_EQ(rd.ReadBoolean(), c.asBoolean) << c.what;
            EXPECT_EQ(rd.Position(), 1u) << c.what << ": a boolean takes the tag only";
        }
    }
}

TEST(ComponentStream, ErrorsNameWhatWasExpectedTheTagAndTheOffset)
{
    // These bytes are an int8 with value 7, then a string: tag 6, length 1, "x".
    const std::string bytes = Bytes({2, 7, 6, 1, 'x'});
    TStreamReader rd(bytes);
    EXPECT_EQ(rd.ReadInteger(), 7);
    try {
        rd.ReadInteger();
        FAIL() << "expected EStreamError";
    } catch (const EStreamError& e) {
        // The message gives the tag's offset, the kind that was asked for and the tag found.
        EXPECT_EQ(std::string(e.what()), "Invalid stream at byte 2: expected an integer, found tag 6");
        EXPECT_EQ(e.Offset(), 2u);
        EXPECT_EQ(e.Tag(), 6);
    }
    // The failed read left the position on the string's tag, so the string can still be read.
    EXPECT_EQ(rd.Position(), 2u);
    EXPECT_EQ(rd.ReadString(), "x");
    try {
        rd.ReadFloat();
        FAIL() << "expected EStreamError";
    } catch (const EStreamError& e) {
        // At the end of the data no tag was read, so Tag() is -1 and the message counts the bytes
        // needed against those left.
        EXPECT_EQ(std::string(e.what()), "Stream ends at byte 5: expected a float (1 bytes, 0 left)");
        EXPECT_EQ(e.Tag(), -1);
    }
}

TEST(ComponentStream, LengthsBeyondTheDataAreRefusedWithoutAllocating)
{
    // Each length is checked against the bytes left before any buffer is made. A wide length
    // counts two-byte units, so even 2 units need 4 bytes, not 3.
    const std::string cases[] = {
        Bytes({12, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b', 'c'}),
        Bytes({20, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}),
        Bytes({18, 0x00, 0x00, 0x00, 0x80, 'a', 0}),
        Bytes({18, 2, 0, 0, 0, 'a', 0, 'b'}), // half a code unit short
        Bytes({6, 4, 'a', 'b', 'c'}),
    };
    for (const std::string& bytes : cases) {
        TStreamReader rd(bytes);
        EXPECT_THROW(rd.ReadString(), EStreamError);
        EXPECT_EQ(rd.Position(), 0u);
    }
    TStreamReader rd(cases[0]);
    try {
        rd.ReadString();
    } catch (const EStreamError& e) {
        // Offset 1 is where the length field starts; after it 3 bytes remain.
        EXPECT_EQ(std::string(e.what()),
                  "Invalid stream at byte 1: length 2147483647 of a string exceeds the 3 bytes left");
    }
}

// Every prefix shorter than the full record must throw, and the reader must never pass the
// prefix's end.
TEST(ComponentStream, TruncationAtEveryOffsetThrows)
{
    const std::string full = WriteSample(SampleRecord{});
    for (size_t n = 0; n < full.size(); ++n) {
        // An exact-size copy, so that a read past its end is a read past the buffer.
        const std::vector<char> prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        TStreamReader rd(std::string_view(prefix.data(), prefix.size()));
        EXPECT_THROW(ReadSample(rd), EStreamError) << "prefix of " << n << " bytes";
        EXPECT_LE(rd.Position(), n);
    }
    TStreamReader rd(full);
    EXPECT_NO_THROW(ReadSample(rd));
}

TEST(ComponentStream, EightBitAndWideStringsBecomeUtf8)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    // An 8-bit string is kept when it is valid UTF-8 and otherwise read as Windows-1252, even
    // under the UTF-8 tag 20. A surrogate pair joins into one four-byte sequence; a lone surrogate
    // becomes the replacement character. The raw field stops at its zero but still uses all 4
    // bytes.
    const Case cases[] = {
        {"Windows-1252 degree sign", Bytes({6, 2, 0xB0, 'C'}),
         "\xC2\xB0"
         "C"},
        {"Windows-1252 euro sign", Bytes({12, 1, 0, 0, 0, 0x80}), "\xE2\x82\xAC"},
        {"valid UTF-8 kept", Bytes({6, 3, 'm', 0xC2, 0xB3}), "m\xC2\xB3"},
        {"invalid UTF-8 in a UTF-8 string", Bytes({20, 1, 0, 0, 0, 0xE9}), "\xC3\xA9"},
        {"wide string with a surrogate pair", Bytes({18, 3, 0, 0, 0, 'a', 0, 0x3D, 0xD8, 0x00, 0xDE}),
         "a\xF0\x9F\x98\x80"},
        {"wide string with a lone surrogate", Bytes({18, 1, 0, 0, 0, 0x00, 0xDC}), "\xEF\xBF\xBD"},
        {"raw text field up to the zero", Bytes({'R', 0xB0, 0, 'z'}), "R\xC2\xB0"},
    };
    for (const Case& c : cases) {
        TStreamReader rd(c.bytes);
        // Raw text has no tag, so the cases starting with 'R' are read as a fixed 4-byte field.
        const std::string text = c.bytes[0] == 'R' ? rd.ReadRawText(4) : rd.ReadString();
        EXPECT_EQ(text, c.text) << c.what;
        EXPECT_TRUE(rd.AtEnd()) << c.what;
    }
}

TEST(ComponentStream, FloatsKeepTheirPrecision)
{
    TStreamWriter w;
    w.WriteFloat(0.1);
    w.WriteFloatExtended(1.0L + 0x1p-60L);
    // The mantissa's extra bit 10 stands for 2^(10-63) = 2^-53, exactly halfway between 1 and the
    // next double.
    w.WriteExtended(Extended80::FromParts(false, 0x3FFF, (std::uint64_t{1} << 63) | (1u << 10)));
    w.WriteDouble(-std::numeric_limits<double>::denorm_min());
    w.WriteInt64(std::numeric_limits<std::int64_t>::max());
    TStreamReader rd(w.Data());
    EXPECT_EQ(rd.ReadFloat(), 0.1);
    // The full 1 + 2^-60 can be compared only where long double has a 64-bit mantissa. Elsewhere
    // it is still read, to keep the position in step.
    if constexpr (std::numeric_limits<long double>::digits == 64)
        EXPECT_EQ(rd.ReadFloatExtended(), 1.0L + 0x1p-60L);
    else
        rd.ReadFloatExtended();
    EXPECT_EQ(rd.ReadFloat(), 1.0) << "1 + 2^-53 rounds to even";
    EXPECT_EQ(std::bit_cast<std::uint64_t>(rd.ReadFloat()),
              std::bit_cast<std::uint64_t>(-std::numeric_limits<double>::denorm_min()));
    // INT64_MAX has no exact double; both the literal and the read round to 2^63.
    EXPECT_EQ(rd.ReadFloat(), 9223372036854775807.0);
    EXPECT_TRUE(rd.AtEnd());
}

TEST(ComponentStream, ListsAndRawData)
{
    TStreamWriter w;
    w.WriteListBegin();
    w.WriteListBegin();
    w.WriteListEnd();
    w.WriteInteger(3);
    w.WriteListEnd();
    w.WriteRawInt16(-2);
    w.WriteRawInt32(0x12345678);
    w.WriteRawExtended(DoubleToExtended(-0.0));
    w.WriteRawBytes("xyz");

    TStreamReader rd(w.Data());
    rd.ReadListBegin();
    EXPECT_FALSE(rd.EndOfList());
    // ReadListEnd on a list tag throws.
    EXPECT_THROW(rd.ReadListEnd(), EStreamError) << "an inner list is not the end";
    rd.ReadListBegin();
    EXPECT_TRUE(rd.EndOfList());
    rd.ReadListEnd();
    // An integer tag stands where a list was asked for.
    EXPECT_THROW(rd.ReadListBegin(), EStreamError) << "an integer is not a list";
    EXPECT_EQ(rd.ReadInteger(), 3);
    rd.ReadListEnd();
    EXPECT_EQ(rd.ReadRawInt16(), -2);
    EXPECT_EQ(rd.ReadRawInt32(), 0x12345678);
    EXPECT_TRUE(std::signbit(ExtendedToDouble(rd.ReadRawExtended())));
    // Asking for 4 raw bytes with 3 left throws and moves nothing, so the 3 can still be read.
    EXPECT_THROW(rd.ReadRawBytes(4), EStreamError);
    EXPECT_EQ(rd.ReadRawBytes(3), "xyz");
    // EndOfList at the end of the data throws rather than reporting an end.
    EXPECT_THROW(rd.EndOfList(), EStreamError) << "a list cut off at the end of the data";
    // Seek refuses any offset past Size. After Seek(0), PeekTag shows the first tag, the outer
    // list, without consuming it.
    EXPECT_THROW(rd.Seek(rd.Size() + 1), EStreamError);
    rd.Seek(0);
    EXPECT_EQ(rd.PeekTag(), 1);
}
