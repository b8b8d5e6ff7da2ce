#include "persist/LineParser.h"

#include "base/Format.h"

namespace pelkaron {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
/// Visible characters: above the blank, except DEL (bytes of UTF-8 sequences count).
bool IsPrintable(char c) { return static_cast<unsigned char>(c) > ' ' && c != '\x7F'; }
bool IsQuote(char c) { return c == '"' || c == '\''; }

} // namespace

void TLineParser::SetText(std::string_view line)
{
    text_ = std::string(line);
    pos_ = 0;
    kind_ = tkNone;
    flag_ = pfNone;
}

bool TLineParser::IsDelimiter(char c) const { return c != '\0' && delimiters_.find(c) != std::string::npos; }

bool TLineParser::IsWordChar(char c) const { return IsPrintable(c) && !IsDelimiter(c); }

void TLineParser::SkipToDelimiter()
{
    while (!AtEnd() && !IsDelimiter(Current()))
        ++pos_;
}

std::string TLineParser::NextToken()
{
    kind_ = tkNone;
    if (flag_ != pfEnd)
        flag_ = pfNone;
    // Delimiters (DEL too when it is one) and control characters; a DEL that
    // is no delimiter stops here and is passed below.
    while (!AtEnd() && (IsDelimiter(Current()) || (!IsPrintable(Current()) && Current() != '\x7F')))
        ++pos_;
    if (Current() == ';')
        pos_ = text_.size(); // a comment runs to the end of the line
    if (AtEnd()) {
        flag_ = pfEnd;
        return {};
    }
    const size_t start = pos_;
    const char c = Current();
    if (IsLetter(c))
        return ScanName(start);
    if (IsDigit(c) || c == '+' || c == '-')
        return ScanNumber(start);
    if (c == '%')
        return ScanFormat(start);
    if (IsQuote(c))
        return ScanQuoted();
    if (IsPrintable(c))
        return ScanBareText(start);
    SkipToDelimiter(); // control characters
    return {};
}

void TLineParser::SkipDigits()
{
    while (IsDigit(Current()))
        ++pos_;
}

/// A name or number followed directly by other printable characters is a
/// text up to the next delimiter.
void TLineParser::RunOnAsText()
{
    if (IsWordChar(Current())) {
        while (IsWordChar(Current()))
            ++pos_;
        kind_ = tkText;
    }
}

std::string TLineParser::ScanName(size_t start)
{
    while (IsLetter(Current()) || IsDigit(Current()))
        ++pos_;
    kind_ = tkName;
    RunOnAsText();
    return text_.substr(start, pos_ - start);
}

std::string TLineParser::ScanNumber(size_t start)
{
    ++pos_; // the first digit or the sign
    SkipDigits();
    if (Current() == '.') {
        ++pos_;
        SkipDigits();
    }
    if (Current() == 'E' || Current() == 'e') {
        ++pos_;
        if (Current() == '+' || Current() == '-')
            ++pos_;
        SkipDigits();
    }
    kind_ = tkNumber;
    RunOnAsText();
    return text_.substr(start, pos_ - start);
}

/// The text between the quote at the current place and the next one of the
/// same kind (or the end of the line).
std::string TLineParser::ScanQuoted()
{
    const char quote = Current();
    ++pos_;
    const size_t close = text_.find(quote, pos_);
    const size_t stop = close == std::string::npos ? text_.size() : close;
    std::string token = text_.substr(pos_, stop - pos_);
    pos_ = close == std::string::npos ? text_.size() : close + 1;
    kind_ = tkText;
    return token;
}

/// Any other printable character starts a text that runs to the next quote
/// or the end of the line, without the blanks at its end.
std::string TLineParser::ScanBareText(size_t start)
{
    while (!AtEnd() && !IsQuote(Current()))
        ++pos_;
    size_t stop = pos_;
    while (stop > start && !IsPrintable(text_[stop - 1]))
        --stop;
    kind_ = tkText;
    return text_.substr(start, stop - start);
}

std::string TLineParser::ScanFormat(size_t start)
{
    ++pos_; // "%"
    SkipDigits();
    if (Current() == ':')
        ++pos_;
    if (Current() == '-')
        ++pos_;
    SkipDigits();
    if (Current() == '.') {
        ++pos_;
        SkipDigits();
    }
    const char letter = static_cast<char>(Current() | 0x20);
    if (!AtEnd() && std::string_view("defgmnpsux").find(letter) != std::string_view::npos) {
        ++pos_;
        kind_ = tkFormat;
        return text_.substr(start, pos_ - start);
    }
    flag_ = pfBadFormat;
    SkipToDelimiter();
    return {};
}

double TLineParser::NextFloat()
{
    const std::string token = NextToken();
    double v = 0.0;
    if (flag_ == pfNone && TryStrToFloat(token, v))
        return v;
    if (flag_ == pfNone)
        flag_ = pfBadNumber;
    return 0.0;
}

int TLineParser::NextInt()
{
    const std::string token = NextToken();
    int v = 0;
    if (flag_ == pfNone && TryStrToInt(token, v))
        return v;
    if (flag_ == pfNone)
        flag_ = pfBadNumber;
    return 0;
}

std::vector<std::string> TLineParser::Fields(std::string_view line, int n)
{
    SetText(line);
    std::vector<std::string> fields;
    for (int i = 0; i < n; ++i) {
        std::string token = NextToken();
        fields.push_back(flag_ != pfNone ? "0" : std::move(token));
    }
    return fields;
}

} // namespace pelkaron
