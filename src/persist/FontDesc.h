#pragma once
// A font as plain values, and its keys in a settings store. The windowing
// layer turns it into its own font object.

#include "persist/SettingsStore.h"

#include <optional>
#include <string>

namespace pelkaron {

/// A font description.
struct TFontDesc {
    /// Bits of Style.
    static constexpr int kBold = 1;
    static constexpr int kItalic = 2;
    static constexpr int kUnderline = 4;
    static constexpr int kStrikeOut = 8;

    std::string Name = "Sans Serif";
    /// Character set number (1: the default set).
    int Charset = 1;
    /// kBold | kItalic | kUnderline | kStrikeOut.
    int Style = 0;
    /// points
    int Size = 9;
    /// 0x00BBGGRR colour value.
    int Color = 0;
};

/// Writes "Name", "Charset", "Style", "Size" and "Color" into section.
void SaveFont(TSettingsStore& store, const std::string& section, const TFontDesc& font);

/// Reads the font of section; creates it in holder when there is none, and
/// uses the holder's current values as defaults. A size outside 1..400 points
/// and unknown style bits are ignored.
void RestoreFont(const TSettingsStore& store, const std::string& section, std::optional<TFontDesc>& holder);

} // namespace pelkaron
