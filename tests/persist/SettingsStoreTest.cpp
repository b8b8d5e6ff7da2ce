/*
 * Tests TSettingsStore, an INI-style file of sections and keys, together with SaveFont and
 * RestoreFont, which keep font settings in it. Values are checked both through the API and as
 * exact file text, so the layout is part of what the tests hold fixed: a blank line between
 * sections, and booleans written as 1.
 */
#include "persist/SettingsStore.h"
#include "persist/FontDesc.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace pelkaron;
using pelkaron::test::ReadFileText;
using pelkaron::test::TempDir;

TEST(TSettingsStore, ValuesRoundTripThroughTheFileAndMissingOnesGiveDefaults)
{
    TempDir dir;
    // The store's folder does not exist yet: the first write makes it.
    const std::string path = dir.file("config/Dorvaquinex/Pelkaron.ini");
    TSettingsStore store(path);
    EXPECT_EQ(store.ReadString("Defaults", "CompModel", "none"), "none");
    EXPECT_FALSE(store.SectionExists("Defaults"));

    store.WriteString("Defaults", "CompModel", "ZX-21 (R404A)");
    store.WriteFloat("Defaults", "Air Velocity", 2.9);
    store.WriteInteger("Defaults", "NTe", 5);
    store.WriteBool("Settings", "SplashScreen", true);

    TSettingsStore again(path); // a later opening sees the file
    // Section and key names are matched without regard to case.
    EXPECT_EQ(again.ReadString("defaults", "compmodel", ""), "ZX-21 (R404A)");
    EXPECT_EQ(again.ReadFloat("Defaults", "Air Velocity", 0.0), 2.9);
    EXPECT_EQ(again.ReadInteger("Defaults", "NTe", 0), 5);
    EXPECT_TRUE(again.ReadBool("Settings", "SplashScreen", false));
    // A stored text that is not an integer gives back the default.
    EXPECT_EQ(again.ReadInteger("Defaults", "CompModel", -1), -1);
    EXPECT_TRUE(again.SectionExists("DEFAULTS"));
    EXPECT_EQ(ReadFileText(path),
              "[Defaults]\nCompModel=ZX-21 (R404A)\nAir Velocity=2.9\nNTe=5\n\n[Settings]\nSplashScreen=1\n");

    again.EraseSection("Defaults");
    // The check requires store, which was opened before the erase, to see a change made through
    // again.
    EXPECT_FALSE(store.SectionExists("Defaults"));
    EXPECT_TRUE(store.ReadBool("Settings", "SplashScreen", false));
}

TEST(FontDesc, RoundTripsAndCreatesTheFontWhenTheHolderHasNone)
{
    TempDir dir;
    TSettingsStore store(dir.file("Pelkaron.ini"));
    TFontDesc font;
    font.Name = "DejaVu Sans Mono";
    font.Style = TFontDesc::kBold | TFontDesc::kUnderline;
    font.Size = 11;
    font.Color = 0x0000FF;
    SaveFont(store, "ReportFont", font);

    std::optional<TFontDesc> holder;
    RestoreFont(store, "ReportFont", holder);
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(holder->Name, "DejaVu Sans Mono");
    EXPECT_EQ(holder->Style, TFontDesc::kBold | TFontDesc::kUnderline);
    EXPECT_EQ(holder->Size, 11);
    EXPECT_EQ(holder->Color, 0x0000FF);

    // Missing keys keep the holder's values; a broken size keeps a usable one.
    store.WriteInteger("Partial", "Size", 0);
    // Style 0x7F keeps only its low four bits, giving 15; a size of 0 is rejected and the holder's
    // 11 is kept.
    store.WriteInteger("Partial", "Style", 0x7F);
    std::optional<TFontDesc> current = font;
    RestoreFont(store, "Partial", current);
    EXPECT_EQ(current->Name, "DejaVu Sans Mono");
    EXPECT_EQ(current->Size, 11);
    EXPECT_EQ(current->Style, 15);
}
