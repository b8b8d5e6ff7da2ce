/*
 * Stores a font description under five keys of a settings section and reads it back, each key
 * defaulting to the value already held.
 */
#include "persist/FontDesc.h"

namespace pelkaron {

void SaveFont(TSettingsStore& store, const std::string& section, const TFontDesc& font)
{
    store.WriteString(section, "Name", font.Name);
    store.WriteInteger(section, "Charset", font.Charset);
    store.WriteInteger(section, "Style", font.Style);
    store.WriteInteger(section, "Size", font.Size);
    store.WriteInteger(section, "Color", font.Color);
}

void RestoreFont(const TSettingsStore& store, const std::string& section, std::optional<TFontDesc>& holder)
{
    // An empty holder starts from the defaults of TFontDesc.
    if (!holder)
        holder.emplace();
    TFontDesc& font = *holder;
    font.Name = store.ReadString(section, "Name", font.Name);
    font.Charset = store.ReadInteger(section, "Charset", font.Charset);
    // Only the four known style bits survive, so a stored 17 reads as 1 (bold).
    font.Style = store.ReadInteger(section, "Style", font.Style) &
        (TFontDesc::kBold | TFontDesc::kItalic | TFontDesc::kUnderline | TFontDesc::kStrikeOut);
    const int size = store.ReadInteger(section, "Size", font.Size);
    if (size >= 1 && size <= 400) // a broken value keeps a usable font
        font.Size = size;
    font.Color = store.ReadInteger(section, "Color", font.Color);
}

} // namespace pelkaron
