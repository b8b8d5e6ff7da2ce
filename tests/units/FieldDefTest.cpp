/*
 * Checks that CreateField turns a separator-delimited definition line into a field of the right
 * kind, and checks how each field type converts between cell values and text. In the cases, a line
 * holds the caption, the format, the unit text and the kind, followed by limits, a step or
 * choices. Each line goes through CreateField, and the test reads the field, error, caption and
 * unit text of the returned TFieldDef. Numeric fields are cast to TNumField and pick lists to
 * TEnumField so their own members can be read. Later tests step through choices, read check boxes
 * and exercise the free value conversion helpers.
 */
#include "units/FieldDef.h"

#include "units/NumField.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

TEST(FieldDef, LinesBecomeFieldsOfTheirKind)
{
    // One definition line with its expected kind, whether the field is numeric, whether a numeric
    // field is a pair, and its InitialText.
    struct Case {
        const char* line;
        TFieldKind kind;
        bool numeric, pair;
        const char* initial;
    };
    for (const Case& c : {
             // The fourth item picks the kind: PE, NPE, spin, enum in either case, or Check. A
             // bare caption gives a plain text field. A numeric format followed by two limits
             // gives a numeric field. A pick list starts on its first choice.
             Case{"Coil Model; %s; ; PE", TFieldKind::PropertyEditor, false, false, ""},
             Case{"Barometer; %0.3f; kPa; PE; 70; 120", TFieldKind::PropertyEditor, true, false, "0.000"},
             Case{"On Coil; %0.1f/%0.1f; °C; PE; 0; 55", TFieldKind::PropertyEditor, true, true, "0.0/0.0"},
             Case{"Air Volume; %0.3f; m³/s; NPE; 0.1; 20", TFieldKind::Plain, true, false, "0.000"},
             Case{"Rows; %d; ; spin; 1; 12", TFieldKind::Spin, true, false, "0"},
             Case{"Refrigerant; enum; ; R22", TFieldKind::PickList, false, false, "R22"},
             Case{"Calculate; ENUM; ; Heat Rejection; Coil Size;", TFieldKind::PickList, false, false,
                  "Heat Rejection"},
             Case{"Wet coil; Check", TFieldKind::CheckBox, false, false, ""},
             Case{"Name", TFieldKind::Plain, false, false, ""},
         }) {
        const TFieldDef def = CreateField(c.line);
        ASSERT_TRUE(def.field) << c.line;
        EXPECT_TRUE(def.error.empty()) << c.line;
        EXPECT_EQ(def.field->Kind, c.kind) << c.line;
        EXPECT_EQ(def.field->IsNumeric(), c.numeric) << c.line;
        // The cast to TNumField is only valid for numeric fields, so the pair flag is checked only
        // for them.
        if (c.numeric) {
            EXPECT_EQ(static_cast<const TNumField&>(*def.field).IsPair(), c.pair) << c.line;
        }
        EXPECT_EQ(def.field->InitialText(), c.initial) << c.line;
    }

    // Spaces around items are trimmed. With no step item, Step stays 1. With no units type,
    // UnitsType stays utNone.
    const TFieldDef barometer = CreateField("Barometer ;%0.3f;kPa ; PE; 70; 120");
    EXPECT_EQ(barometer.caption, "Barometer");
    EXPECT_EQ(barometer.unitText, "kPa");
    const auto& num = static_cast<const TNumField&>(*barometer.field);
    EXPECT_DOUBLE_EQ(num.Lo, 70.0);
    EXPECT_DOUBLE_EQ(num.Hi, 120.0);
    EXPECT_DOUBLE_EQ(num.Step, 1.0);
    EXPECT_EQ(num.Format, "%0.3f");
    EXPECT_EQ(num.UnitsType, utNone);

    // The second argument replaces ';' as the separator, and the seventh item, 0.5, becomes the
    // step.
    const TFieldDef spin = CreateField("Fins|%0.1f|fpi|Spin|4|20|0.5", '|');
    EXPECT_DOUBLE_EQ(static_cast<const TNumField&>(*spin.field).Step, 0.5);

    // The empty item after the trailing ';' adds no choice, which leaves exactly two.
    const TFieldDef calc = CreateField("Calculate; enum; ; Heat Rejection; Coil Size;");
    EXPECT_EQ(static_cast<const TEnumField&>(*calc.field).Choices,
              (std::vector<std::string>{"Heat Rejection", "Coil Size"}));
}

TEST(FieldDef, ANumericLineWithoutARangeBecomesText)
{
    // Each line has a numeric format but no usable limits: they are missing, the low limit is not
    // a number, or the step is not a number. CreateField still returns a field, a plain "%S" text
    // field, and reports "Error initialising " plus the caption.
    for (const char* line : {"Air; %0.3f; m³/s; NPE", "Air; %0.3f; m³/s; NPE; low; 20", "Air; %d; ; Spin; 1; 5; x"}) {
        const TFieldDef def = CreateField(line);
        EXPECT_EQ(def.error, "Error initialising Air") << line;
        EXPECT_FALSE(def.field->IsNumeric()) << line;
        EXPECT_EQ(def.field->Format, "%S") << line;
        EXPECT_EQ(def.field->Kind, TFieldKind::Plain) << line;
    }
}

TEST(FieldDef, PickListsAndCheckBoxes)
{
    // StepChoice wraps around the list. With one choice, both directions return it. With three, +1
    // from the last gives the first and -1 from the first gives the last. An unknown current text
    // gives the first choice.
    const TEnumField single({"R22"});
    EXPECT_EQ(single.StepChoice("R22", +1), "R22");
    EXPECT_EQ(single.StepChoice("R22", -1), "R22");

    const TEnumField calc({"Heat Rejection", "Coil Size", "Rating"});
    EXPECT_EQ(calc.StepChoice("Rating", +1), "Heat Rejection");
    EXPECT_EQ(calc.StepChoice("Heat Rejection", -1), "Rating");
    EXPECT_EQ(calc.StepChoice("Coil Size", +1), "Rating");
    EXPECT_EQ(calc.StepChoice("gone", +1), "Heat Rejection");
    // CellValue stores the index of the matching choice as long long, and a differently cased name
    // gives -1. ValueText maps an index, or a numeric string, back to its choice and gives "" past
    // the end.
    EXPECT_EQ(std::get<long long>(calc.CellValue("Coil Size")), 1);
    EXPECT_EQ(std::get<long long>(calc.CellValue("coil size")), -1);
    EXPECT_EQ(calc.ValueText(2LL), "Rating");
    EXPECT_EQ(calc.ValueText(3LL), "");
    EXPECT_EQ(calc.ValueText(std::string("1")), "Coil Size");

    // "[X]" reads as true, while "[ ]" and empty text read as false. True prints as lower-case
    // "[x]".
    const TBoolField check;
    EXPECT_TRUE(std::get<bool>(check.CellValue("[X]")));
    EXPECT_FALSE(std::get<bool>(check.CellValue("[ ]")));
    EXPECT_FALSE(std::get<bool>(check.CellValue("")));
    EXPECT_EQ(check.ValueText(true), "[x]");
    EXPECT_EQ(check.ValueText(0LL), "[ ]");
    EXPECT_EQ(check.ValueText(std::string("[x]")), "[x]");

    // A plain field keeps typed text as a string, inner space included, and prints a double
    // without a fixed number of decimals.
    const TField plain("%s");
    EXPECT_EQ(std::get<std::string>(plain.CellValue("686 1720")), "686 1720");
    EXPECT_EQ(plain.ValueText(2.5), "2.5");
}

TEST(FieldDef, ValueConversions)
{
    // Text that does not parse gives the supplied default. FieldValueAsInt rounds halves away from
    // zero (2.5 → 3, -2.5 → -3) and falls back to the default when the value is too large (1e300 →
    // 7). True prints as "1".
    EXPECT_DOUBLE_EQ(FieldValueAsFloat(std::string("2.5"), 0), 2.5);
    EXPECT_DOUBLE_EQ(FieldValueAsFloat(std::string("x"), -1), -1);
    EXPECT_DOUBLE_EQ(FieldValueAsFloat(3LL, 0), 3.0);
    EXPECT_EQ(FieldValueAsInt(2.5, 0), 3);
    EXPECT_EQ(FieldValueAsInt(-2.5, 0), -3);
    EXPECT_EQ(FieldValueAsInt(std::string("x"), 7), 7);
    EXPECT_EQ(FieldValueAsInt(1e300, 7), 7);
    EXPECT_EQ(FieldValueAsText(0.1), "0.1");
    EXPECT_EQ(FieldValueAsText(true), "1");
}

} // namespace
