// The line tokenizer of data files: the first line of the input is the set of
// delimiters, the rest the line to take apart. Every token call moves on or
// ends, so reading a line always finishes.

#include "FuzzSupport.h"

#include "persist/LineParser.h"

using namespace pelkaron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view delimiters;
    std::string_view line;
    fuzz::SplitFirstLine(fuzz::Bytes(data, size), delimiters, line);
    if (delimiters.size() > 8)
        delimiters = delimiters.substr(0, 8);

    TLineParser parser;
    parser.SetDelimiters(delimiters);
    parser.SetText(line);
    // Each token takes at least one character, so a line of n characters has
    // at most n tokens; one more call reports the end.
    std::size_t calls = 0;
    for (;;) {
        FUZZ_CHECK(++calls <= line.size() + 2);
        switch (calls % 3) {
        case 0: (void)parser.NextFloat(); break;
        case 1: (void)parser.NextInt(); break;
        default: (void)parser.NextToken(); break;
        }
        if (parser.Flag() == TLineParser::pfEnd)
            break;
    }

    const std::vector<std::string> fields = parser.Fields(line, 12);
    FUZZ_CHECK(fields.size() == 12);
    return 0;
}
