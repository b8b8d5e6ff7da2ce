#pragma once
// A tokenizer for one line of a data file: names, numbers, quoted texts and
// format specifiers separated by delimiter characters.

#include <string>
#include <string_view>
#include <vector>

namespace pelkaron {

/// Reads the tokens of one line in turn.
///
/// Before each token, delimiter characters and blanks are passed over; ";"
/// then starts a comment that ends the line. A letter starts a name (letters
/// and digits), a digit, "+" or "-" a number (digits, "." digits, "E" sign
/// digits); either one followed directly by other printable characters up to
/// the next delimiter or blank becomes a text. "%" starts a format specifier
/// ("%" [digits ":"] ["-"] [digits] ["." digits] and one of d e f g m n p s u
/// x in either case). A quote (" or ') starts a text up to the same quote,
/// which is not part of it; any other printable character starts a text that
/// runs to the next quote or the end of the line.
class TLineParser {
public:
    /// Kind of the last token.
    enum TokenKind { tkNone = 0, tkName = 2, tkNumber = 3, tkText = 4, tkFormat = 5 };
    /// State after the last call.
    enum ParseFlag { pfNone = 0, pfEnd = 1, pfBadFormat = 2, pfBadNumber = 3 };

    /// Starts over on line.
    void SetText(std::string_view line);
    /// The delimiter characters (a comma at first).
    void SetDelimiters(std::string_view chars) { delimiters_ = std::string(chars); }

    /// The next token; "" with flag pfEnd when the line has no more, "" with
    /// flag pfBadFormat after a "%" that is no format specifier.
    std::string NextToken();
    /// The next token as a number; 0 with pfBadNumber when it does not convert.
    double NextFloat();
    /// The next token as an integer; 0 with pfBadNumber when it does not convert.
    int NextInt();
    /// The first n tokens of line, each "0" when the flag was set reading it.
    std::vector<std::string> Fields(std::string_view line, int n);

    TokenKind Kind() const { return kind_; }
    ParseFlag Flag() const { return flag_; }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Current() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool IsDelimiter(char c) const;
    /// A printable character that is no delimiter.
    bool IsWordChar(char c) const;
    void SkipToDelimiter();
    // The kinds of token NextToken reads, each from start (its first character).
    std::string ScanName(size_t start);
    std::string ScanNumber(size_t start);
    std::string ScanFormat(size_t start);
    std::string ScanQuoted();
    std::string ScanBareText(size_t start);
    void SkipDigits();
    void RunOnAsText();

    std::string text_;
    size_t pos_ = 0;
    std::string delimiters_ = ",";
    TokenKind kind_ = tkNone;
    ParseFlag flag_ = pfNone;
};

} // namespace pelkaron
