/*
 * Checks RefrigUnits, a set of integer unit choices, each tied to a settings key and a unit type
 * by a Keys() entry that holds a member pointer into the struct. Write stores the choices in the
 * "Coils" section of a TSettingsStore. Read takes them back and keeps the current value for any
 * key that is missing or not an integer.
 */
#include "thermo/RefrigUnits.h"

#include "persist/SettingsStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace pelkaron;
using pelkaron::test::TempDir;

// Keys() is compared by position, so its order is part of what is checked. The defaults are 0
// except Massflow 2, dPRate 1 and PipeConn 2.
TEST(RefrigUnits, KeysTypesAndDefaults)
{
    const RefrigUnits u;
    const struct {
        const char* key;
        TUnitsType type;
        int def;
    } expected[] = {
        {"UnitsRefrigTemp", utTemperature, 0},
        {"UnitsRefrigTempDiff", utTemperatureChange, 0},
        {"UnitsRefrigPress", utPressure, 0},
        {"UnitsRefrigDensity", utDensity, 0},
        {"UnitsRefrigEnthalpy", utEnthalpy, 0},
        {"UnitsRefrigMassflow", utMassFlowGas, 2},
        {"UnitsRefrigdPRate", utPressureRateLiquid, 1},
        {"UnitsRefrigPipeConn", utLengthMeasure, 2},
        {"UnitsRefrigPressDrop", utPressure, 0},
    };
    const auto keys = RefrigUnits::Keys();
    ASSERT_EQ(keys.size(), std::size(expected));
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_STREQ(keys[i].name, expected[i].key);
        EXPECT_EQ(keys[i].type, expected[i].type) << expected[i].key;
        // keys[i].index is a pointer to a member, applied to u with .*.
        EXPECT_EQ(u.*keys[i].index, expected[i].def) << expected[i].key;
    }
}

TEST(RefrigUnits, WrittenAndReadThroughTheSettingsStore)
{
    TempDir dir;
    TSettingsStore store(dir.file("user.ini"));
    RefrigUnits u;
    u.Temp = 1;
    u.Press = 3;
    u.PipeConn = 0;
    u.Write(store);
    EXPECT_EQ(store.ReadInteger("Coils", "UnitsRefrigPress", -1), 3);
    // Massflow was left at its default of 2 and is still written, which shows that Write stores
    // keys the caller did not change.
    EXPECT_EQ(store.ReadInteger("Coils", "UnitsRefrigMassflow", -1), 2);

    RefrigUnits back;
    // A second store opened on the same file sees what Write stored.
    back.Read(TSettingsStore(dir.file("user.ini")));
    EXPECT_EQ(back, u);

    // Missing or unreadable keys keep the current choice.
    store.WriteString("Coils", "UnitsRefrigTemp", "hot");
    store.WriteString("Coils", "UnitsRefrigdPRate", "");
    RefrigUnits kept;
    kept.Temp = 1;
    kept.Read(store);
    EXPECT_EQ(kept.Temp, 1);
    EXPECT_EQ(kept.dPRate, 1);
    RefrigUnits fresh;
    // A file that does not exist leaves every default in place.
    fresh.Read(TSettingsStore(dir.file("none.ini")));
    EXPECT_EQ(fresh, RefrigUnits());
}
