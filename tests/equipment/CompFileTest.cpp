/*
 * Tests the binary compressor coefficient file. A sample header and model records are encoded
 * under each version text, decoded back, and compared with what that version can hold, bit for bit
 * in the floats. The header size follows the exact version text: 552 bytes for the 1.00 and 1.01
 * texts, 808 otherwise. Truncated, mistagged or inconsistent files must raise ECompFileError.
 */
#include "equipment/CompFile.h"

#include "base/Format.h"
#include "persist/ComponentStream.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

using namespace pelkaron;

namespace {

TCompHeader HeaderFor(std::string_view text)
{
    TCompHeader h;
    h.Text = std::string(text);
    h.Title = "Sample R22 compressors";
    h.Text3 = "Sample data, not a real product";
    h.RefrigNumber = 7;
    h.TeMin = -40.5;
    h.TeMax = 12.25;
    h.TcMin = 20;
    // 0.1 + 0.2 is 0.30000000000000004, so any rounding on the way would show.
    h.TcMax = 0.1 + 0.2; // not a short decimal
    return h;
}

std::vector<TCompData> Records()
{
    TCompData poly;
    poly.ModelName = "SAMPLE-P10";
    // Non-ASCII bytes in the description must pass through unchanged.
    poly.Description = "Sample polynomial model, \xC3\xA9t\xC3\xA9";
    poly.Freq = 60;
    poly.hrf = 0.85;
    poly.RatedSuperheat = 11.1;
    poly.RatedSuctionGas = 20.0;
    poly.RatedSubcooling = 8.3;
    poly.Flag1 = false;
    poly.Flag2 = true;
    poly.HasPolynomial = true;
    // 1/3, 1e-300, negative zero and the smallest subnormal 4.9e-324 test that every bit is
    // stored.
    poly.CapCoef = {1.0 / 3, -2.5e-3, 1e-300, -0.0, 4.9e-324, 7.0, 8.0, 9.0, 10.0};
    poly.PowCoef = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};

    TCompData table;
    table.ModelName = "SAMPLE-T20";
    table.HasTable = true;
    table.hrf = 1.0 / 7;
    table.TeAxis = {-30, -20.5, -10};
    table.TcAxis = {30, 45};
    table.Flags = {{1, 0, 0}, {-2, 0, 123456789}};
    // kMissingPoint and the largest double must survive inside a table.
    table.CapTable = {{kMissingPoint, 2000.125, 3000}, {1.0 / 3, 1800, 2900}};
    table.PowTable = {{1.1, 1.2, 1.3}, {2.1, std::numeric_limits<double>::max(), 2.3}};

    // The third record copies the table model and adds the polynomial, so both kinds are stored in
    // one record.
    TCompData both = table;
    both.ModelName = "SAMPLE-B";
    both.HasPolynomial = true;
    both.CapCoef = poly.CapCoef;
    both.PowCoef = poly.PowCoef;
    return {poly, table, both};
}

/// The records as a file of that version holds them.
std::vector<TCompData> AsVersionHolds(std::vector<TCompData> records, std::string_view text)
{
    // Without a suction-gas field the value reads back as -300; without flag fields both flags
    // read back as true.
    for (TCompData& r : records) {
        if (!TCompData::HasSuctionGasField(text))
            r.RatedSuctionGas = -300;
        if (!TCompData::HasFlagFields(text))
            r.Flag1 = r.Flag2 = true;
    }
    return records;
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Bit checks on hrf, the coefficients and the capacity table go beyond the equality test, so that
// a sign change of a zero is caught.
void ExpectSameBits(const TCompData& a, const TCompData& b)
{
    EXPECT_TRUE(SameBits(a.hrf, b.hrf));
    for (std::size_t k = 0; k < 9; ++k) {
        EXPECT_TRUE(SameBits(a.CapCoef[k], b.CapCoef[k]));
        EXPECT_TRUE(SameBits(a.PowCoef[k], b.PowCoef[k]));
    }
    for (std::size_t i = 0; i < a.CapTable.size(); ++i)
        for (std::size_t j = 0; j < a.CapTable[i].size(); ++j)
            EXPECT_TRUE(SameBits(a.CapTable[i][j], b.CapTable[i][j]));
}

} // namespace

TEST(CompFile, EveryVersionReadsBackTheRecordsWritten)
{
    // A 1.03 text that matches none of the constants is encoded alongside the three known
    // versions.
    for (std::string_view text : {kCompFileText100, kCompFileText101, kCompFileText102,
                                  std::string_view("Dorvaquinex compressor file v 1.03")}) {
        SCOPED_TRACE(std::string(text));
        const TCompHeader header = HeaderFor(text);
        const std::string bytes = EncodeCompFile(header, Records());
        const bool old = text == kCompFileText100 || text == kCompFileText101;
        EXPECT_EQ(header.Encode().size(), old ? 552u : 808u);

        TCompHeader read;
        const std::vector<TCompData> records = DecodeCompFile(bytes, read);
        TCompHeader expectedHeader = header;
        // Older headers keep no third text, so decoding returns the title there.
        if (old)
            expectedHeader.Text3 = header.Title; // older headers keep no third text
        EXPECT_EQ(read, expectedHeader);
        const auto expected = AsVersionHolds(Records(), text);
        ASSERT_EQ(records.size(), expected.size());
        for (std::size_t k = 0; k < records.size(); ++k) {
            EXPECT_EQ(records[k], expected[k]);
            ExpectSameBits(records[k], expected[k]);
        }
    }
}

TEST(CompFile, VersionRulesOfTheRecordFields)
{
    // 1.00: no flags; 1.00 and 1.01 and 1.02 (any case): no suction gas.
    EXPECT_FALSE(TCompData::HasFlagFields(kCompFileText100));
    // The flag rule compares the exact 1.00 text, so a lower-case copy of it counts as having
    // flags.
    EXPECT_TRUE(TCompData::HasFlagFields("dorvaquinex compressor file v 1.00"));
    EXPECT_TRUE(TCompData::HasFlagFields(kCompFileText101));
    EXPECT_FALSE(TCompData::HasSuctionGasField("DORVAQUINEX COMPRESSOR FILE V 1.02"));
    EXPECT_TRUE(TCompData::HasSuctionGasField("Dorvaquinex compressor file v 2.00"));
    // The layout follows the exact text only: a 1.01 text in other case is an 808-byte header.
    TCompHeader h = HeaderFor("DORVAQUINEX COMPRESSOR FILE V 1.01");
    // SizeFor reads the same 808 from the encoded bytes.
    EXPECT_EQ(h.Encode().size(), 808u);
    EXPECT_EQ(TCompHeader::SizeFor(h.Encode()), 808u);
}

TEST(CompFile, ExtendedFloatsAreWrittenExactly)
{
    TCompData r = Records()[0];
    TStreamWriter out;
    // The record is written under the 1.02 text, and the reader then skips the two strings and the
    // integer that come before hrf.
    r.Write(out, kCompFileText102);
    // The hrf field follows the two strings and the integer; it is a tag-5 value.
    TStreamReader in(out.Data());
    in.ReadString();
    in.ReadString();
    in.ReadInteger();
    EXPECT_EQ(in.PeekTag(), 5);
    // hrf must be stored as the extended value that DoubleToExtended gives.
    EXPECT_EQ(in.ReadExtended(), DoubleToExtended(r.hrf));
}

namespace {

std::string ValidFile() { return EncodeCompFile(HeaderFor(kCompFileText101), Records()); }

} // namespace

TEST(CompFile, BrokenFilesAreReportedNotCrashed)
{
    // The 1.01 header is 552 bytes, so byte 552 begins the record list and byte 553 begins the
    // first model name.
    const std::string good = ValidFile();
    std::vector<std::pair<std::string, std::string>> broken;
    broken.emplace_back("empty", "");
    broken.emplace_back("header cut short", good.substr(0, 300));
    broken.emplace_back("no list after the header", good.substr(0, 552));
    // The cuts fall inside the record list, the last one only a byte short of the end.
    for (std::size_t cut : {553u, 600u, 700u, static_cast<unsigned>(good.size() - 1)})
        broken.emplace_back("cut at " + IntToStr(cut), good.substr(0, cut));
    {
        std::string s = good;
        s[552] = '\x04'; // an integer tag where the list starts
        broken.emplace_back("tag where the list is expected", s);
    }
    {
        std::string s = good;
        s[553] = '\x04'; // model name: an integer tag where a string is expected
        broken.emplace_back("integer where a string is expected", s);
    }
    {
        std::string s = good;
        // Dropping the last byte removes the end of the list.
        s.pop_back(); // the list never ends
        broken.emplace_back("list never ends", s);
    }
    for (const auto& [what, bytes] : broken) {
        SCOPED_TRACE(what);
        EXPECT_THROW(
            {
                TCompHeader h;
                DecodeCompFile(bytes, h);
            },
            ECompFileError);
    }
}

TEST(CompFile, TablesThatDoNotMatchTheirAxesAreFaults)
{
    // Each case takes the table record, applies one change, and encodes it under the 1.02 header.
    auto tableFile = [](auto change) {
        std::vector<TCompData> records = {Records()[1]};
        change(records[0]);
        return EncodeCompFile(HeaderFor(kCompFileText102), records);
    };
    const std::pair<const char*, std::string> cases[] = {
        {"row longer than the axis", tableFile([](TCompData& r) { r.CapTable[1].push_back(5); })},
        {"row shorter than the axis", tableFile([](TCompData& r) { r.PowTable[0].pop_back(); })},
        {"more rows than the axis", tableFile([](TCompData& r) {
             r.Flags.push_back({0, 0, 0});
         })},
        {"fewer rows than the axis", tableFile([](TCompData& r) { r.CapTable.pop_back(); })},
        {"one evaporating temperature", tableFile([](TCompData& r) {
             // Every row is cut to match, so the fault comes from the axis having a single value,
             // not from a size mismatch.
             r.TeAxis = {0};
             for (auto& row : r.Flags)
                 row.resize(1);
             for (auto& row : r.CapTable)
                 row.resize(1);
             for (auto& row : r.PowTable)
                 row.resize(1);
         })},
        {"one condensing temperature", tableFile([](TCompData& r) {
             r.TcAxis = {40};
             r.Flags.resize(1);
             r.CapTable.resize(1);
             r.PowTable.resize(1);
         })},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        TCompHeader h;
        EXPECT_THROW(DecodeCompFile(bytes, h), ECompFileError);
    }
}

TEST(CompFile, HeaderOnlyReadStopsAtTheHeader)
{
    TCompHeader h = HeaderFor(kCompFileText100);
    const std::string bytes = h.Encode(); // a header without any records
    // Decode reads only the header, so bytes with no record list still give a result.
    auto decoded = TCompHeader::Decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Title, h.Title);
    EXPECT_EQ(decoded->Text3, h.Title);
    // 551 bytes is one short of the 552-byte header, and that is refused.
    EXPECT_FALSE(TCompHeader::Decode(bytes.substr(0, 551)));
    EXPECT_FALSE(TCompHeader::Decode(bytes.substr(0, 100)));
}
