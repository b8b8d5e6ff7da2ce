/*
 * Tests the line tokenizer, which splits a line at a set of delimiter characters and reports each
 * token's text, kind and flag. The helper calls NextToken until the flag reads end, with a guard
 * so that a parser that stops advancing fails instead of hanging. The tests cover names, numbers,
 * format specifiers, quoted and bracketed text, ';' comments, empty fields, bad specifiers, the
 * number readers with their error flags, Fields padding, and DEL used as a delimiter.
 */
#include "persist/LineParser.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

// A snapshot of Kind and Flag, taken right after each NextToken call.
struct Token {
    std::string text;
    TLineParser::TokenKind kind;
    TLineParser::ParseFlag flag;
};

std::vector<Token> AllTokens(std::string_view line, std::string_view delimiters = ",")
{
    TLineParser p;
    p.SetDelimiters(delimiters);
    p.SetText(line);
    std::vector<Token> tokens;
    // The guard caps the loop at 50 calls, and the DEL test asserts fewer than that.
    for (int guard = 0; guard < 50; ++guard) {
        std::string t = p.NextToken();
        tokens.push_back({t, p.Kind(), p.Flag()});
        if (p.Flag() == TLineParser::pfEnd)
            break;
    }
    return tokens;
}

} // namespace

TEST(TLineParser, SplitsALineIntoKindsOfTokens)
{
    using P = TLineParser;
    // The test expects these results. A letter-led "R22" is a name. A sign and an exponent still
    // give a number. "3x" falls back to text. Specifiers with an index "1:" and a width are
    // formats. Quotes are removed while the comma inside them is kept. "(" takes the rest of the
    // line, commas and all.
    const std::vector<Token> got = AllTokens("R22, -12.5e-1, 3x, %0.3f, %1:-8.2G, \"a, b\", 'it', (free text, more");
    const std::vector<Token> expected = {
        {"R22", P::tkName, P::pfNone},     {"-12.5e-1", P::tkNumber, P::pfNone},       {"3x", P::tkText, P::pfNone},
        {"%0.3f", P::tkFormat, P::pfNone}, {"%1:-8.2G", P::tkFormat, P::pfNone},       {"a, b", P::tkText, P::pfNone},
        {"it", P::tkText, P::pfNone},      {"(free text, more", P::tkText, P::pfNone}, {"", P::tkNone, P::pfEnd},
    };
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, expected[i].text) << i;
        EXPECT_EQ(got[i].kind, expected[i].kind) << i;
        EXPECT_EQ(got[i].flag, expected[i].flag) << i;
    }
}

TEST(TLineParser, CommentsDelimitersAndBadSpecifiers)
{
    using P = TLineParser;
    // ",," gives no empty token, and ";" ends the line, so the "5" after it is never returned: a,
    // b, then end.
    auto got = AllTokens("a,,b ; the rest is a comment, 5");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].text, "a");
    EXPECT_EQ(got[1].text, "b");
    EXPECT_EQ(got[2].flag, P::pfEnd);

    // An unknown conversion letter gives pfBadFormat with no kind, and reading goes on to "7".
    got = AllTokens("%0.3q,7");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].flag, P::pfBadFormat);
    EXPECT_EQ(got[0].kind, P::tkNone);
    EXPECT_EQ(got[1].text, "7");
    EXPECT_EQ(got[1].flag, P::pfNone);

    // With a space as the only delimiter, the test expects "Coil-A" to be text rather than a name.
    got = AllTokens("Coil-A 12 ;x", " ");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].text, "Coil-A");
    EXPECT_EQ(got[0].kind, P::tkText);
    EXPECT_EQ(got[1].text, "12");
    EXPECT_EQ(got[1].kind, P::tkNumber);
    EXPECT_TRUE(AllTokens("   ").front().flag == P::pfEnd);
}

TEST(TLineParser, NumbersAndFields)
{
    TLineParser p;
    // No delimiters are set here, and the test expects the comma to split the line.
    p.SetText("1.5, 0x1F, abc, 7");
    EXPECT_EQ(p.NextFloat(), 1.5);
    EXPECT_EQ(p.Flag(), TLineParser::pfNone);
    EXPECT_EQ(p.NextInt(), 31);
    EXPECT_EQ(p.Flag(), TLineParser::pfNone);
    // "abc" is not a number, so the reader returns 0 and flags pfBadNumber. It still moves past
    // it, so the next call reads 7.
    EXPECT_EQ(p.NextFloat(), 0.0);
    EXPECT_EQ(p.Flag(), TLineParser::pfBadNumber);
    EXPECT_EQ(p.NextInt(), 7);
    EXPECT_EQ(p.Flag(), TLineParser::pfNone);
    EXPECT_EQ(p.NextInt(), 0);
    EXPECT_EQ(p.Flag(), TLineParser::pfEnd);

    // The test expects 5 fields from 4 items: the bad specifier "%q" becomes "0", and the missing
    // fifth field is padded with "0".
    EXPECT_EQ(p.Fields("5, Staggered, %q, 2.5", 5), (std::vector<std::string>{"5", "Staggered", "0", "2.5", "0"}));
}

TEST(TLineParser, EveryCallMovesOnEvenWithDelAsADelimiter)
{
    // Found by fuzzing: with DEL among the delimiters a DEL in the line was
    // never passed, so a reader looping until the end never ended.
    const std::string line = "\x7F"
                             "a \x7F"
                             "12\x7F";
    // The line above is spelled in pieces because "\x7F" followed directly by "a" or "1" would
    // continue the hex escape.
    const std::vector<Token> got = AllTokens(line, std::string(",\x7F"));
    ASSERT_LT(got.size(), 50u);
    EXPECT_EQ(got.back().flag, TLineParser::pfEnd);
    std::vector<std::string> texts;
    for (const Token& t : got)
        if (!t.text.empty())
            texts.push_back(t.text);
    // Only non-empty texts are compared, so the test does not fix how many empty tokens the DEL
    // delimiters produce.
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "12"}));
}
