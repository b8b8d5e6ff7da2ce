/*
 * Tests the INI text parser that keeps the original text. Unchanged documents must reproduce their
 * input byte for byte, and the quick ScanValue lookup on raw text must agree with Find on the
 * parsed document. The parser must also report each line a reader would take differently from how
 * it was written, with its line number, section and text.
 */
#include "persist/IniDocument.h"

#include <gtest/gtest.h>

#include <random>

using namespace pelkaron;

TEST(TIniDocument, UnchangedTextComesBackByteForByte)
{
    std::vector<std::string> texts = {
        "",
        "\n\n",
        "[S]",
        "[S]\r\nk=v\r\n",
        "[S]\nk=v\r\n\r\nmixed=endings\n",
        "\xEF\xBB\xBF; only a comment",
        "  [  spaced  ]  \n\tkey\t=\tvalue\t\n=no name\n[]\nlonely\rcarriage return\n",
        "k=before any section\n[A]\n[A]\nk=dup\n",
    };
    // Plus text made of the characters that matter to the reader, in any order.
    std::mt19937 rng(12345);
    // The alphabet holds brackets, "=", ";", both line-break characters, blanks, letters and a
    // multi-byte sequence, so random text reaches every branch of line splitting.
    const std::string alphabet = "[]=;\r\n \tab\xC3\xA9";
    for (int i = 0; i < 300; ++i) {
        std::string t;
        const int n = static_cast<int>(rng() % 60);
        for (int j = 0; j < n; ++j)
            t += alphabet[rng() % alphabet.size()];
        texts.push_back(t);
    }
    for (const std::string& t : texts)
        EXPECT_EQ(TIniDocument(t).Text(), t);
}

TEST(TIniDocument, ScanningAgreesWithTheParsedDocument)
{
    std::mt19937 rng(777);
    // The pieces mix sections and keys that differ only in case, a comment, an unclosed section, a
    // nameless key and a line without "=", each ended at random by LF or CR LF.
    const std::vector<std::string> pieces = {"[A]", "[a]", "[B]", "k=1", "K = 2", "j=3", ";k=4", "[x=5", "=6", "k", ""};
    for (int i = 0; i < 300; ++i) {
        std::string t;
        const int n = static_cast<int>(rng() % 12);
        for (int j = 0; j < n; ++j)
            t += pieces[rng() % pieces.size()] + (rng() % 2 ? "\n" : "\r\n");
        const TIniDocument doc(t);
        for (const char* section : {"A", "B", "x"})
            for (const char* key : {"k", "j", "[x", ""}) {
                std::string scanned;
                // The empty key and "[x" probe the nameless-key line and the unclosed-section
                // line.
                const bool found = TIniDocument::ScanValue(t, section, key, scanned);
                const std::string* parsed = doc.Find(section, key);
                ASSERT_EQ(found, parsed != nullptr) << t << section << key;
                if (found) {
                    ASSERT_EQ(scanned, *parsed) << t;
                }
            }
    }
}

TEST(TIniDocument, TellsWhatAReaderCannotTakeAsWritten)
{
    using Kind = TIniDocument::Anomaly::Kind;
    const TIniDocument doc("stray=1\n"
                           "[A]\nx=1\nX=2\n; comment\n"
                           "[B\ny=3\n"
                           "[]\nz=4\n"
                           "[a]\nw=5\n");
    struct Expected {
        Kind kind;
        std::size_t line;
        const char* section;
        const char* text;
    };
    // Lines count from 1. The unclosed "[B" starts no section, so it is reported inside A. "X=2"
    // repeats "x" and "[a]" repeats "[A]", both without regard to case.
    const Expected expected[] = {
        {Kind::KeyOutsideSection, 1, "", "stray=1"}, {Kind::DuplicateKey, 4, "A", "X=2"},
        {Kind::UnclosedSection, 6, "A", "[B"},       {Kind::UnnamedSection, 8, "", "[]"},
        {Kind::DuplicateSection, 10, "a", "[a]"},
    };
    ASSERT_EQ(doc.Anomalies().size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        const TIniDocument::Anomaly& a = doc.Anomalies()[k];
        EXPECT_EQ(a.kind, expected[k].kind) << k;
        EXPECT_EQ(a.line, expected[k].line) << k;
        EXPECT_EQ(a.section, expected[k].section) << k;
        EXPECT_EQ(a.text, expected[k].text) << k;
    }
    // Blank lines and CR LF ends on their own raise no anomaly.
    EXPECT_TRUE(TIniDocument("[A]\r\nx=1\r\n\r\n[B]\r\nx=2\r\n").Anomalies().empty());
}
