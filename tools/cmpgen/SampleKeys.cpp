/*
 * Looks up keys in a model's section, falling back to [File], and parses them as text, numbers or
 * number lists. Every parse error goes through Fail, which throws with the section and key.
 */
#include "SampleKeys.h"

#include "base/Format.h"
#include "base/StringHelpers.h"

#include <stdexcept>

namespace pelkaron::cmpgen {

const std::string* SampleKeys::Find(std::string_view key) const
{
    const std::string* v = doc_.Find(section_, key);
    // A value in the section wins over the same key in [File].
    return v ? v : doc_.Find("File", key);
}

std::string SampleKeys::Text(std::string_view key, std::string def) const
{
    const std::string* v = Find(key);
    return v ? *v : def;
}

double SampleKeys::Float(std::string_view key, double def) const
{
    const std::string* v = Find(key);
    if (!v)
        return def;
    double x = 0;
    if (!TryStrToFloat(*v, x))
        Fail(key, "\"" + *v + "\" is not a number");
    return x;
}

double SampleKeys::Required(std::string_view key) const
{
    if (!Find(key))
        Fail(key, "missing");
    // The Find check makes a missing key an error instead of the default 0.
    return Float(key, 0);
}

std::vector<double> SampleKeys::Floats(std::string_view key) const
{
    std::vector<double> values;
    const std::string* v = Find(key);
    if (!v)
        return values;
    std::size_t start = 0;
    for (;;) {
        // Both comma and colon split, so "1:2, 3:4" gives 1, 2, 3, 4. An empty item, as after a
        // trailing comma, fails the number check.
        const std::size_t comma = v->find_first_of(",:", start);
        double x = 0;
        // When no separator is left, comma − start is huge, and substr takes the rest of the text.
        const std::string_view item = Trim(std::string_view(*v).substr(start, comma - start));
        if (!TryStrToFloat(item, x))
            Fail(key, Format("\"%s\" is not a number", {item}));
        values.push_back(x);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return values;
}

void SampleKeys::Fail(std::string_view key, const std::string& what) const
{
    throw std::runtime_error("[" + section_ + "] " + std::string(key) + ": " + what);
}

} // namespace pelkaron::cmpgen
