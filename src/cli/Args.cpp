/*
 * Holds the command-line tokens and hands them out by name. Each accessor removes the tokens it
 * consumes from tokens_, so positionals() sees only what no accessor took. A command must
 * therefore ask for every flag and option before calling positionals, which treats any leftover
 * "--name" token as an unknown option. number, integer and numberList all read through option and
 * only add conversion and error text.
 */
#include "cli/Args.h"

#include "base/Format.h"

namespace pelkaron::cli {

Args::Args(std::vector<std::string> tokens) : tokens_(std::move(tokens)) {}

bool Args::flag(std::string_view name)
{
    const std::string key = "--" + std::string(name);
    bool found = false;
    // Every occurrence is removed, so a repeated flag leaves nothing for positionals to report. i
    // advances only when nothing was erased.
    for (size_t i = 0; i < tokens_.size();) {
        if (tokens_[i] == key) {
            tokens_.erase(tokens_.begin() + static_cast<long>(i));
            found = true;
        } else {
            ++i;
        }
    }
    return found;
}

std::optional<std::string> Args::option(std::string_view name)
{
    const std::string key = "--" + std::string(name);
    std::optional<std::string> value;
    // All occurrences are consumed and the last one wins: "--te 1 --te=2" gives "2". The token
    // after "--name" is taken as the value whatever it is, even if it is another option.
    for (size_t i = 0; i < tokens_.size();) {
        const std::string& t = tokens_[i];
        if (t == key) {
            if (i + 1 >= tokens_.size())
                throw EUsageError("option " + key + " needs a value");
            value = tokens_[i + 1];
            tokens_.erase(tokens_.begin() + static_cast<long>(i), tokens_.begin() + static_cast<long>(i) + 2);
        } else if (t.size() > key.size() && t.compare(0, key.size(), key) == 0 && t[key.size()] == '=') {
            value = t.substr(key.size() + 1);
            tokens_.erase(tokens_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    return value;
}

std::optional<double> Args::number(std::string_view name)
{
    auto text = option(name);
    if (!text)
        return std::nullopt;
    double v = 0;
    if (!TryStrToFloat(*text, v))
        throw EUsageError("option --" + std::string(name) + ": \"" + *text + "\" is not a number");
    return v;
}

double Args::number(std::string_view name, double def)
{
    // def replaces only a missing option; a value that is present but not a number still throws.
    auto v = number(name);
    return v ? *v : def;
}

std::optional<int> Args::integer(std::string_view name)
{
    auto text = option(name);
    if (!text)
        return std::nullopt;
    int v = 0;
    if (!TryStrToInt(*text, v))
        throw EUsageError("option --" + std::string(name) + ": \"" + *text + "\" is not an integer");
    return v;
}

std::optional<std::vector<double>> Args::numberList(std::string_view name)
{
    auto text = option(name);
    if (!text)
        return std::nullopt;
    std::vector<double> values;
    size_t start = 0;
    for (;;) {
        // Each comma-separated item must convert on its own, and the error names the failing item
        // rather than the whole list.
        size_t comma = text->find(',', start);
        std::string item = text->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        double v = 0;
        if (!TryStrToFloat(item, v))
            throw EUsageError("option --" + std::string(name) + ": \"" + item + "\" is not a number");
        values.push_back(v);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return values;
}

std::vector<std::string> Args::positionals() const
{
    std::vector<std::string> result;
    for (const std::string& t : tokens_) {
        // A bare "--" and single-dash tokens such as "-5" pass as positionals, so negative numbers
        // can be given positionally.
        if (t.size() > 2 && t.compare(0, 2, "--") == 0)
            throw EUsageError("unknown option " + t);
        result.push_back(t);
    }
    return result;
}

std::vector<std::string> Args::positionals(size_t min, size_t max) const
{
    auto result = positionals();
    if (result.size() < min)
        throw EUsageError("missing argument");
    // result[max] is the first argument beyond the allowed count.
    if (result.size() > max)
        throw EUsageError("unexpected argument \"" + result[max] + "\"");
    return result;
}

} // namespace pelkaron::cli
