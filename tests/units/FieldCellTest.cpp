// A cell keeps its value across changes of unit: switching units only shows
// the same value again, so the user's numbers never drift.

#include "units/FieldCell.h"

#include "base/Format.h"
#include "units/UnitCatalog.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

/// A field of number format `format`, shown in unit `unit` of `type`.
TNumField FieldIn(std::string format, TUnitsType type, int unit, double lo = 0, double hi = 0)
{
    TNumField f(std::move(format), lo, hi);
    f.UnitsType = type;
    f.UnitsValue = unit;
    f.TakeUnits();
    return f;
}

/// Switches field to unit and shows cell in it; returns the cell's text.
std::string SwitchTo(TNumField& field, TFieldCell& cell, int unit)
{
    field.UnitsValue = unit;
    EXPECT_TRUE(ApplyUnits(field, {&cell, 1}));
    return cell.Text();
}

TEST(FieldCell, ChangingTheUnitShowsTheSameValue)
{
    TNumField t = FieldIn("%0.1f", utTemperature, 0, -60, 90);
    TFieldCell cell("20.0");
    EXPECT_EQ(SwitchTo(t, cell, 1), "68.0");
    EXPECT_EQ(t.TakeUnits(), "°F");
    EXPECT_EQ(SwitchTo(t, cell, 2), "293.15"); // K prints with two decimals
    EXPECT_EQ(SwitchTo(t, cell, 0), "20.0");

    // A pressure in Psi, in the unit's own format.
    TNumField p = FieldIn("%0.3f", utPressureBar, 0, 70, 120);
    TFieldCell pressure("100.000");
    EXPECT_EQ(SwitchTo(p, pressure, 1), "14.5038");

    // A pair changes both numbers and stays a pair.
    TNumField air = FieldIn("%0.1f/%0.1f", utTemperature, 0);
    TFieldCell state("25.0/17.0");
    EXPECT_EQ(SwitchTo(air, state, 1), "77.0/62.6");
    EXPECT_EQ(air.Format, "%0.1f/%0.1f");
    EXPECT_EQ(state.Value(air), TFieldValue(std::string("25.0/17.0")));

    // Text that is no number stays as it is.
    TNumField odd = FieldIn("%0.1f", utTemperature, 0);
    TFieldCell warm("abc");
    EXPECT_EQ(SwitchTo(odd, warm, 1), "abc");
    EXPECT_EQ(warm.Value(odd), TFieldValue(std::string("abc")));

    // Without a unit type an integer field has nothing to show again.
    TNumField count("%d");
    TFieldCell twelve("12");
    EXPECT_FALSE(ApplyUnits(count, {&twelve, 1}));
    EXPECT_EQ(twelve.Text(), "12");
}

// The steps a user took: Imperial, type 5000 cfm, 541 fpm and 70/60 °F;
// Metric; Imperial again. The cells show what was typed.
TEST(FieldCell, TypedNumbersSurviveMetricAndBack)
{
    struct Case {
        TUnitsType type;
        const char* format;
        const char* typed;
    };
    for (const Case& c : {Case{utAirFlowPrim, "%0.3f", "5000"}, Case{utVelocity, "%0.3f", "541"},
                          Case{utTemperature, "%0.1f/%0.1f", "70/60"}, Case{utPressureBar, "%0.3f", "29.8909"}}) {
        TNumField f = FieldIn(c.format, c.type, ImperialUnitIndex(c.type));
        TFieldCell cell;
        cell.SetText(f.ApplyText(c.typed).text);
        const std::string shown = cell.Text();
        const TFieldValue typed = cell.Value(f);
        for (int i = 0; i < 5; ++i) {
            SwitchTo(f, cell, MetricUnitIndex(c.type));
            EXPECT_EQ(SwitchTo(f, cell, ImperialUnitIndex(c.type)), shown) << c.typed;
        }
        EXPECT_EQ(cell.Value(f), typed) << c.typed;
    }
}

// Every unit type of the catalogue: a value typed in each of its units goes
// through ten changes of unit and comes back as the text typed, and as the
// same value in base units to the last bit.
TEST(FieldCell, EveryUnitTypeRoundTripsTheTypedText)
{
    for (int ordinal = 1; ordinal < kUnitsTypeCount; ++ordinal) {
        const auto type = static_cast<TUnitsType>(ordinal);
        const int count = UnitCount(type);
        for (int typedIn = 0; typedIn < count; ++typedIn) {
            for (const char* typed : {"37.5", "0.0123", "-4.2", "12345.6"}) {
                TNumField f = FieldIn("%0.1f", type, typedIn);
                TFieldCell cell;
                cell.SetText(f.ApplyText(typed).text);
                const std::string shown = cell.Text();
                const TFieldValue value = cell.Value(f);
                for (int i = 1; i <= 10; ++i)
                    SwitchTo(f, cell, (typedIn + i * 3 + 1) % count);
                EXPECT_EQ(SwitchTo(f, cell, typedIn), shown)
                    << UnitsTypeName(type) << " unit " << typedIn << " typed " << typed;
                EXPECT_EQ(cell.Value(f), value) << UnitsTypeName(type) << " unit " << typedIn;
            }
        }
    }
}

TEST(FieldCell, AValueSetByTheProgramIsKeptAtFullPrecision)
{
    TNumField p = FieldIn("%0.3f", utPressureBar, 0);
    TFieldCell cell;
    cell.SetValue(p, 101.325);
    EXPECT_EQ(cell.Text(), "101.325");
    EXPECT_EQ(SwitchTo(p, cell, 4), "29.9213");
    EXPECT_EQ(cell.Value(p), TFieldValue(101.325));
    // Shown in InchHg, the text alone would read back as 101.3250...
    EXPECT_NE(p.CellValue(cell.Text()), TFieldValue(101.325));

    // New text replaces the kept value.
    cell.SetText("30.0000");
    EXPECT_FALSE(cell.Kept());
    EXPECT_EQ(cell.Value(p), TFieldValue(FromDisplay(30.0, p.Factor, p.Offset)));

    // A pair given as text is kept as numbers.
    TNumField air = FieldIn("%0.1f/%0.1f", utTemperature, 1);
    TFieldCell state;
    state.SetValue(air, std::string("25/17"));
    EXPECT_EQ(state.Text(), "77.0/62.6");
    EXPECT_EQ(state.Value(air), TFieldValue(std::string("25.0/17.0")));

    // Values of other fields are shown as the field shows them and read from the text.
    const TEnumField calc({"Heat Rejection", "Coil Size"});
    TFieldCell choice;
    choice.SetValue(calc, 1LL);
    EXPECT_EQ(choice.Text(), "Coil Size");
    EXPECT_EQ(choice.Value(calc), TFieldValue(1LL));
    // A value that is no number leaves a numeric cell empty.
    TFieldCell none;
    none.SetValue(p, std::string("warm"));
    EXPECT_EQ(none.Text(), "");
    EXPECT_FALSE(none.Kept());
}

} // namespace
