/*
 * Tests TUnitSettings, which holds the user's unit choices. It has nine built-in TUnitsCtrl items,
 * each with a name, a category, a unit type and a chosen unit index, and RegisterUnitsCtrl adds
 * more. ApplyMetric and ApplyImperial set every item to its preset, and Find looks an item up by
 * name. SaveUnitSettings and LoadUnitSettings write and read each index as an integer under the
 * "Units" section of a TSettingsStore, keyed by the item name.
 */
#include "units/UnitSettings.h"

#include "persist/SettingsStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pelkaron;

namespace {

std::vector<std::string> Labels(const TUnitSettings& settings)
{
    // Collects the current label of each item in registry order.
    std::vector<std::string> labels;
    for (const TUnitsCtrl& item : settings.Items())
        labels.push_back(item.UnitLabel());
    return labels;
}

TEST(UnitSettings, TheNineChoicesInOrder)
{
    // A fresh object starts on the metric labels. Pressure uses a fixed format, and Temperature
    // does not.
    const TUnitSettings settings;
    std::vector<std::string> names, categories;
    for (const TUnitsCtrl& item : settings.Items()) {
        names.push_back(item.Name());
        categories.push_back(item.Category());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Pressure", "Volume flow", "Velocity", "Length", "Height", "Temperature",
                                        "Temperature change", "Cooling", "Power"}));
    EXPECT_EQ(categories,
              (std::vector<std::string>{"Barometer", "Air", "Air", "Coil model", "Coil model", "Thermo", "Thermo",
                                        "Duty", "Duty"}));
    EXPECT_EQ(Labels(settings), (std::vector<std::string>{"kPa", "m³/s", "m/s", "mm", "mm", "°C", "°C", "kW", "kW"}));
    EXPECT_TRUE(settings.Items()[0].FixedFormat());
    EXPECT_FALSE(settings.Items()[5].FixedFormat());
    EXPECT_EQ(settings.Items()[6].UnitsType(), utTemperatureChange);
}

TEST(UnitSettings, MetricAndImperialCommands)
{
    TUnitSettings settings;
    settings.ApplyImperial();
    EXPECT_EQ(Labels(settings),
              (std::vector<std::string>{"InchHg", "cfm", "fpm", "inch", "inch", "°F", "°F", "Btu/hr", "HP"}));
    // "Metric" shows cooling in W although the duty type's metric unit is kW.
    settings.ApplyMetric();
    EXPECT_EQ(Labels(settings), (std::vector<std::string>{"kPa", "m³/s", "m/s", "mm", "mm", "°C", "°C", "W", "kW"}));
    // In W, 12.5 base units display as 12500.
    EXPECT_EQ(settings.Cooling().FormatDisplay(0, 12.5), "12500");
}

TEST(UnitSettings, RegistryHandsOutStableChoices)
{
    TUnitSettings settings;
    // This reference is taken before 51 more registrations and is still valid afterwards, and Find
    // returns the same address, so the registry must not move existing items when it grows.
    TUnitsCtrl& temperature = settings.Temperature();
    TUnitsCtrl& extra = settings.RegisterUnitsCtrl("Air", "Pressure drop", utAirPressDrop, 1, 0, false);
    for (int i = 0; i < 50; ++i)
        settings.RegisterUnitsCtrl("More", "Item", utTime, 0, 0, false);
    temperature.SetUnitIndex(2);
    EXPECT_EQ(settings.Find("Temperature")->UnitLabel(), "K");
    EXPECT_EQ(&extra, settings.Find("Pressure drop"));
    // An unknown name gives nullptr.
    EXPECT_EQ(settings.Find("Nothing"), nullptr);
}

TEST(UnitSettings, SavedChoicesLoadBack)
{
    test::TempDir dir;
    TSettingsStore store(dir.file("user.ini"));
    TUnitSettings saved;
    saved.ApplyImperial();
    saved.Cooling().SetUnitIndex(3); // MBh
    saved.SaveUnitSettings(store);
    // The saved values are unit indexes keyed by item name: imperial pressure is index 4 and
    // temperature change is 1.
    EXPECT_EQ(store.ReadInteger("Units", "Temperature change", -1), 1);
    EXPECT_EQ(store.ReadInteger("Units", "Pressure", -1), 4);

    TUnitSettings loaded;
    loaded.LoadUnitSettings(store);
    EXPECT_EQ(Labels(loaded),
              (std::vector<std::string>{"InchHg", "cfm", "fpm", "inch", "inch", "°F", "°F", "MBh", "HP"}));
}

TEST(UnitSettings, LoadKeepsMissingKeysAndClampsForeignIndexes)
{
    test::TempDir dir;
    TSettingsStore store(dir.file("user.ini"));
    // On loading, a valid index is taken as it is. An index beyond the list is clamped to the last
    // unit (12 → 4, kcal/hr), and a negative index is clamped to 0. A non-numeric value leaves
    // m/s, and a missing key leaves the choice made before loading.
    store.WriteInteger("Units", "Temperature", 1);
    store.WriteInteger("Units", "Cooling", 12); // from a version with a longer list
    store.WriteInteger("Units", "Power", -3);
    store.WriteString("Units", "Velocity", "fast");

    TUnitSettings settings;
    settings.Length().SetUnitIndex(3);
    settings.LoadUnitSettings(store);
    EXPECT_EQ(settings.Temperature().UnitLabel(), "°F");
    EXPECT_EQ(settings.Cooling().UnitIndex(), 4);
    EXPECT_EQ(settings.Cooling().UnitLabel(), "kcal/hr");
    EXPECT_EQ(settings.Power().UnitIndex(), 0);
    EXPECT_EQ(settings.Velocity().UnitLabel(), "m/s");
    EXPECT_EQ(settings.Length().UnitLabel(), "inch"); // no key: unchanged
}

} // namespace
