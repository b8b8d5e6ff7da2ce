/*
 * Exercises TNumField, the numeric entry field. ApplyText cleans typed text, range-checks it and
 * reprints it. AcceptsChar and IsPartialEntry filter keystrokes by the kind of format. TakeUnits
 * takes the factor, offset, format and label of the chosen unit from the catalogue. CellValue and
 * ValueText convert between display text and values held in base units, and SpinValue steps a
 * value up or down. The tests set UnitsType and UnitsValue and then call TakeUnits, so that the
 * later conversions use that unit.
 */
#include "units/NumField.h"

#include "base/Format.h"
#include "units/UnitCatalog.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pelkaron;

namespace {

/// A field showing unit `unit` of `type`, values held in the base unit.
TNumField FieldIn(std::string format, TUnitsType type, int unit, double lo, double hi)
{
    TNumField f(std::move(format), lo, hi);
    f.UnitsType = type;
    f.UnitsValue = unit;
    // Called after both assignments so the factor, offset and format come from the chosen unit. Lo
    // and Hi stay in base units, so -60 .. 90 in unit 1 of utTemperature displays as -76 .. 194.
    f.TakeUnits();
    return f;
}

TEST(NumField, ApplyTextCleansChecksClampsAndReprints)
{
    // A labelled field with typed display text, the text ApplyText should show, and whether the
    // value was accepted or had to be clamped.
    struct Case {
        const char* what;
        TNumField field;
        const char* typed;
        const char* shown;
        bool accepted;
    };
    // These two format types choose the number of decimals from the value instead of the fixed
    // "%0.1f". For example, 3.14159 shows as "3.142" and 12.3456789 shows as "12.346".
    TNumField autoOverride("%0.1f");
    autoOverride.FormatType = ft_AutoOverride;
    TNumField sigDigits("%0.1f");
    sigDigits.FormatType = ft_Auto;
    // The tolerance is half a percent of the display limit: 194 × 1.005 ≈ 194.97 lets 194.5
    // through, while 200 is clamped to 194.0. A limit of 0 has no tolerance, so -1 becomes 0.0.
    // Spaces and a second point are dropped before parsing, and a lone minus reads as zero. Each
    // number of a pair is clamped on its own, and a pair with one number stays single.
    const Case cases[] = {
        // -60 .. 90 °C shown in °F is -76 .. 194 °F.
        {"clamped to the upper limit", FieldIn("%0.1f", utTemperature, 1, -60, 90), "200", "194.0", false},
        {"within half a percent", FieldIn("%0.1f", utTemperature, 1, -60, 90), "194.5", "194.5", true},
        {"clamped to the lower limit", FieldIn("%0.1f", utTemperature, 1, -60, 90), "-100", "-76.0", false},
        {"no range", TNumField("%0.1f", 0, 0), "123456", "123456.0", true},
        {"tolerance at 30", TNumField("%0.1f", 0, 30), "30.1", "30.1", true},
        {"beyond the tolerance", TNumField("%0.1f", 0, 30), "31", "30.0", false},
        {"no tolerance at a zero limit", TNumField("%0.1f", 0, 30), "-1", "0.0", false},
        {"second point dropped", TNumField("%0.2f"), "1.2.3", "1.23", true},
        {"spaces dropped", TNumField("%0.2f"), " 1 5", "15.00", true},
        {"lone minus", TNumField("%0.1f"), "-", "0.0", true},
        {"exponent in a general format", TNumField("%0.5g"), "2e3", "2000", true},
        {"pair", TNumField("%0.1f/%0.1f"), "25/17", "25.0/17.0", true},
        {"pair with one number", TNumField("%0.1f/%0.1f"), "25", "25.0", true},
        {"pair clamped", TNumField("%0.1f/%0.1f", 0, 55), "60/17", "55.0/17.0", false},
        {"pair, second clamped", TNumField("%0.1f/%0.1f", 0, 55), "25/-3", "25.0/0.0", false},
        {"integer rounds", TNumField("%d", 1, 40), "12.6", "13", true},
        {"integer clamped", TNumField("%d", 1, 40), "50", "40", false},
        {"significant digits below 100", autoOverride, "3.14159", "3.142", true},
        {"format from 10 on", autoOverride, "31.4159", "31.4", true},
        {"ft_Auto", sigDigits, "12.3456789", "12.346", true},
        {"no number: left as typed", TNumField("%0.1f"), "abc", "abc", true},
        {"text format", TNumField("%S"), "any text", "any text", true},
    };
    for (const Case& c : cases) {
        // ApplyText runs on a const field and returns the shown text and the acceptance without
        // changing the field.
        const TNumField::Applied r = c.field.ApplyText(c.typed);
        EXPECT_EQ(r.text, c.shown) << c.what;
        EXPECT_EQ(r.accepted, c.accepted) << c.what;
    }
}

TEST(NumField, KeyFilterFollowsTheKindOfFormat)
{
    // Digits, minus and point are allowed for all numeric formats. An exponent letter is allowed
    // only for %g, a slash only for a pair, and a point is refused for %d. Letters and spaces are
    // refused for numbers, while a %S field takes any character, including non-ASCII ones.
    const TNumField real("%0.2f"), general("%0.5g"), integer("%d"), pair("%0.1f/%0.1f"), text("%S");
    for (char32_t c : {U'0', U'9', U'-', U'.'}) {
        EXPECT_TRUE(real.AcceptsChar(c));
        EXPECT_TRUE(general.AcceptsChar(c));
        EXPECT_TRUE(pair.AcceptsChar(c));
    }
    EXPECT_FALSE(real.AcceptsChar(U'e'));
    EXPECT_TRUE(general.AcceptsChar(U'e'));
    EXPECT_TRUE(general.AcceptsChar(U'E'));
    EXPECT_FALSE(real.AcceptsChar(U'/'));
    EXPECT_TRUE(pair.AcceptsChar(U'/'));
    EXPECT_FALSE(pair.AcceptsChar(U'e'));
    EXPECT_TRUE(integer.AcceptsChar(U'-'));
    EXPECT_FALSE(integer.AcceptsChar(U'.'));
    EXPECT_FALSE(real.AcceptsChar(U'a'));
    EXPECT_FALSE(real.AcceptsChar(U' '));
    EXPECT_TRUE(text.AcceptsChar(U'a'));
    EXPECT_TRUE(text.AcceptsChar(U'°'));
}

TEST(NumField, TakesTheUnitsFormatFactorAndLabel)
{
    // Unit 1 gives factor 1.8 and offset 32, so the base upper limit 90 displays as 90 × 1.8 + 32
    // = 194. Calling TakeUnits a second time returns the label again.
    TNumField t = FieldIn("%0.1f", utTemperature, 1, -60, 90);
    EXPECT_EQ(t.TakeUnits(), "°F");
    EXPECT_DOUBLE_EQ(t.Factor, 1.8);
    EXPECT_DOUBLE_EQ(t.Offset, 32.0);
    EXPECT_DOUBLE_EQ(t.DisplayHi(), 194.0);

    // A pressure in Psi; the unit's format replaces the field's.
    TNumField p = FieldIn("%0.3f", utPressureBar, 1, 70, 120);
    EXPECT_EQ(p.Format, "%0.4f");
    // A manual format is kept.
    TNumField manual("%0.3f");
    // ft_Manual keeps the field's own format even though the label and factor follow the unit.
    manual.FormatType = ft_Manual;
    manual.UnitsType = utTemperature;
    manual.UnitsValue = 1;
    EXPECT_EQ(manual.TakeUnits(), "°F");
    EXPECT_EQ(manual.Format, "%0.3f");
    // A pair stays a pair.
    TNumField air("%0.1f/%0.1f");
    air.UnitsType = utTemperature;
    air.UnitsValue = 1;
    air.TakeUnits();
    // The single-number format of the unit does not replace a pair format.
    EXPECT_EQ(air.Format, "%0.1f/%0.1f");
    // An index past the list is clamped.
    TNumField odd("%0.1f");
    // Index 9 is clamped to the last of the three temperature units, and the clamped index is
    // written back to UnitsValue.
    odd.UnitsType = utTemperature;
    odd.UnitsValue = 9;
    EXPECT_EQ(odd.TakeUnits(), "K");
    EXPECT_EQ(odd.UnitsValue, 2);
    // Without a unit type an integer or text field takes nothing, and a real
    // field keeps a factor set from outside.
    TNumField count("%d");
    // With no unit type, the integer field gets no result at all, while the real field gets an
    // empty label and keeps its Factor of 2.
    EXPECT_FALSE(count.TakeUnits());
    TNumField scaled("%0.1f");
    scaled.Factor = 2.0;
    EXPECT_EQ(scaled.TakeUnits(), "");
    EXPECT_DOUBLE_EQ(scaled.Factor, 2.0);
}

TEST(NumField, CellValuesInBaseUnits)
{
    TNumField t = FieldIn("%0.1f", utTemperature, 1, -60, 90);
    // CellValue cleans the text and then converts it to base units: (68 - 32) / 1.8 = 20. Text
    // that does not parse stays a string, and ValueText gives "" for such a string.
    EXPECT_DOUBLE_EQ(std::get<double>(t.CellValue("68.0")), 20.0);
    EXPECT_DOUBLE_EQ(std::get<double>(t.CellValue("6 8.0")), 20.0); // cleaned first
    EXPECT_EQ(std::get<std::string>(t.CellValue("warm")), "warm");
    EXPECT_EQ(t.ValueText(20.0), "68.0");
    EXPECT_EQ(t.ValueText(std::string("20")), "68.0");
    EXPECT_EQ(t.ValueText(std::string("warm")), "");

    const TNumField count("%d");
    // An integer field stores long long, and ValueText rounds 12.5 up to 13.
    EXPECT_EQ(std::get<long long>(count.CellValue("12")), 12);
    EXPECT_EQ(count.ValueText(12.5), "13");

    TNumField air("%0.1f/%0.1f");
    // A pair cell is held as text, and empty input becomes the formatted zero pair.
    EXPECT_EQ(std::get<std::string>(air.CellValue("")), "0.0/0.0");
    EXPECT_EQ(std::get<std::string>(air.CellValue("25/17")), "25.0/17.0");
    // Each number at full precision: printed with the format only where that
    // reads back as the same number.
    EXPECT_EQ(std::get<std::string>(air.CellValue("25.04/17")), "25.04/17.0");
    EXPECT_EQ(std::get<std::string>(air.CellValue("25.04")), "25.04");
    EXPECT_EQ(air.ValueText(std::string("25/17")), "25.0/17.0");
    EXPECT_EQ(air.ValueText(25.0), "25.0");
    air.UnitsType = utTemperature;
    air.UnitsValue = 1;
    air.TakeUnits();
    // Each half of the pair converts separately: (77 - 32) / 1.8 = 25 and (59 - 32) / 1.8 = 15.
    EXPECT_EQ(std::get<std::string>(air.CellValue("77.0/59.0")), "25.0/15.0");
    // 70 °F and 60 °F do not land on round Celsius values, so the stored text must read back to
    // exactly the same doubles that FromDisplay gives. That is why EXPECT_EQ is used with no
    // tolerance.
    const std::string seventy = std::get<std::string>(air.CellValue("70/60"));
    double db = 0, wb = 0;
    ASSERT_TRUE(TryStrToFloat(seventy.substr(0, seventy.find('/')), db)) << seventy;
    ASSERT_TRUE(TryStrToFloat(seventy.substr(seventy.find('/') + 1), wb)) << seventy;
    EXPECT_EQ(db, FromDisplay(70, 1.8, 32));
    EXPECT_EQ(wb, FromDisplay(60, 1.8, 32));

    // InitialText prints zero in the format, once per half of a pair. DisplayText reformats
    // numeric text and passes other text through unchanged.
    EXPECT_EQ(TNumField("%0.1f/%0.1f").InitialText(), "0.0/0.0");
    EXPECT_EQ(TNumField("%d").InitialText(), "0");
    EXPECT_EQ(TNumField("%0.3f").InitialText(), "0.000");
    EXPECT_EQ(TNumField("%0.3f").DisplayText("1.5"), "1.500");
    EXPECT_EQ(TNumField("%0.1f/%0.1f").DisplayText("1/2"), "1.0/2.0");
    EXPECT_EQ(TNumField("%0.1f").DisplayText("n/a"), "n/a");
}

TEST(NumField, TypedTextTakesOnePointPerNumber)
{
    const TNumField real("%0.2f"), general("%0.5g"), integer("%d"), pair("%0.1f/%0.1f"), text("%S");
    struct Case {
        const TNumField& field;
        const char* text;
        bool partial;
    };
    for (const Case& c : {
             Case{real, "", true},          Case{real, "-", true},
             Case{real, "98.7", true},      Case{real, ".5", true},
             Case{real, "-12.", true},      Case{real, "98.7.", false},
             Case{real, "98.7.6.5", false}, Case{real, "1-2", false},
             Case{real, "--1", false},      Case{real, "1e3", false},
             Case{general, "1.5e-3", true}, Case{general, "E5", true},
             Case{general, "1e3e", false},  Case{general, "1e3.5", false},
             Case{general, "1e--3", false}, Case{integer, "-42", true},
             Case{integer, "4.2", false},   Case{pair, "75/6", true},
             Case{pair, "75.5/6.5", true},  Case{pair, "-5/-6", true},
             Case{pair, "75/6/5", false},   Case{pair, "7.5.1/6", false},
             Case{pair, "75/6.5.", false},  Case{pair, "/", true},
             Case{real, "686 1720", false}, Case{pair, "3r", false},
             Case{real, "1°", false},       Case{text, "98.7.6.5 any/", true},
         }) {
        EXPECT_EQ(c.field.IsPartialEntry(c.text), c.partial) << c.field.Format << " \"" << c.text << "\"";
    }
}

TEST(NumField, SpinStepsToTheNextMultiple)
{
    struct Case {
        double step, v;
        bool up;
        double expected;
    };
    // The result is the next multiple of Step strictly beyond the value. From 1.2 up by 0.5 gives
    // 1.5, and from 1.5 gives 2.0 up or 1.0 down, with negatives handled the same way. A value
    // already on a multiple, even one slightly off through rounding, moves a whole step.
    for (const Case& c : {
             Case{0.5, 1.2, true, 1.5},
             Case{0.5, 1.2, false, 1.0},
             Case{0.5, 1.5, true, 2.0},
             Case{0.5, 1.5, false, 1.0},
             Case{0.5, -1.2, true, -1.0},
             Case{0.5, -1.2, false, -1.5},
             Case{0.1, 0.3, true, 0.4}, // 0.3 / 0.1 is a hair below 3
             Case{1.0, 0.0, false, -1.0},
         }) {
        TNumField f("%0.1f", 0, 0, c.step);
        const std::optional<double> r = f.SpinValue(c.v, c.up);
        ASSERT_TRUE(r) << c.v;
        EXPECT_NEAR(*r, c.expected, 1e-9) << c.v << (c.up ? " up" : " down") << " by " << c.step;
    }

    // With range 0 .. 10 and step 3, 9 up would be 12 and is cut to 10. Stepping outward from a
    // limit gives no value, and 10 down gives 9, the next multiple of 3.
    TNumField ranged("%0.1f", 0, 10, 3);
    EXPECT_NEAR(*ranged.SpinValue(9.0, true), 10.0, 1e-12); // limited to the range
    EXPECT_FALSE(ranged.SpinValue(10.0, true));             // at the limit already
    EXPECT_FALSE(ranged.SpinValue(0.0, false));
    EXPECT_NEAR(*ranged.SpinValue(10.0, false), 9.0, 1e-12);

    // StepUp replaces the upward rule: 30 gives 60, and 60 gives 120, which is cut to 100.
    // Downward steps still use the multiple rule with the default step of 1.
    TNumField custom("%0.1f", 0, 100);
    custom.StepUp = [](double v) { return v * 2; };
    EXPECT_NEAR(*custom.SpinValue(30.0, true), 60.0, 1e-12);
    EXPECT_NEAR(*custom.SpinValue(60.0, true), 100.0, 1e-12);
    EXPECT_NEAR(*custom.SpinValue(30.0, false), 29.0, 1e-12); // no StepDown: the rule
}

} // namespace
