#pragma once
// The geometry of a report page: the twelve stops (margins and column stops,
// in cm), the report settings kept in section "Report", the stops in device
// pixels, the bottom limit, when a page breaks, and how a ruled table's font
// shrinks and its columns narrow until it fits between the margins. Pure
// arithmetic, shared by every page the composer writes (screen, printer, PDF).

#include "persist/FontDesc.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace pelkaron {

class TSettingsStore;

/// Number of stops: 4 margins and 8 column stops.
inline constexpr int kStopCount = 12;
/// Stop indexes.
enum TStopIndex { stLeft = 0, stRight = 1, stTop = 2, stBottom = 3, stX1 = 4, stX2 = 5 };

/// One stop: its settings key, default (cm) and whether its guide is a
/// horizontal line (top and bottom margins).
struct TStopInfo {
    const char* name;
    double defaultCm;
    bool horizontal;
};

/// The twelve stops in index order: "Left margin", "Right margin", "Top
/// margin", "Bottom margin" (2.5 cm each, measured from their own page edge),
/// "mX1" ... "mX8" (3.5, 11, 12 ... 17 cm from the left edge).
const std::array<TStopInfo, kStopCount>& StopInfos();

using TStops = std::array<double, kStopCount>; // cm

/// The default stops; columnStops replaces the defaults of "mX1" ... "mX8"
/// (up to eight values, the rest keep theirs).
TStops DefaultStops(const std::vector<double>& columnStops = {});

/// The stops this program starts with (DefaultStops with "mX1" at 6 cm and
/// "mX2" at 8.5 cm): values start after labels such as "Refrigerant", units
/// follow them. "Reset margins" returns to these.
TStops ProgramStops();

/// The report settings: stops, report font and zoom (0 100 %, 1 full page).
struct TReportSettings {
    static constexpr const char* kSection = "Report";
    TStops stops = ProgramStops();
    TFontDesc font{"DejaVu Sans", 1, 0, 10, 0};
    int zoom = 0;

    /// Reads section "Report": missing stops take the defaults (defaults),
    /// "Zoom" 0, the font keys over the current font.
    void Load(const TSettingsStore& store, const TStops& defaults = ProgramStops());
    /// Erases the section, then writes the twelve stops, "Zoom" and the font.
    void Save(TSettingsStore& store) const;
};

/// Page geometry in device pixels.
struct TPageGeometry {
    double pxPerCmX = 0; ///< device pixels per cm across
    double pxPerCmY = 0; ///< and down
    double pageWidth = 0;
    double pageHeight = 0;
    double lineHeight = 0;                           ///< pixels of one text line
    double left = 0, right = 0, top = 0, bottom = 0; ///< margins as positions from the top-left corner
    std::array<int, 8> columns{};                    ///< "mX1" ... "mX8", rounded

    /// A4 (21 x 29.7 cm; swapped for landscape) at the given resolution.
    static TPageGeometry A4(double pxPerCmX, double pxPerCmY, bool landscape = false);
    /// Places the stops: left = cm x px/cm, right = width - cm x px/cm, top and
    /// bottom likewise downwards, column stops rounded.
    void SetStops(const TStops& stops);
    /// The position of stop index as a pixel coordinate (x, or y for the
    /// top and bottom margins).
    double StopPixels(int index) const;
    /// The stop at pixel position px back in cm (right and bottom margins as
    /// distances from their edges).
    double StopCm(int index, double px) const;
    /// The lowest pen y a line may start at: bottom - 2 line heights.
    double BottomLimit() const { return bottom - 2 * lineHeight; }
    /// True when n more lines from pen y would pass the bottom limit.
    bool NeedsNewPage(double penY, double n) const { return penY + n * lineHeight > BottomLimit(); }
};

/// Where a guide may be dragged: [lo, hi] pixels for stop index, given which
/// stops are shown (later column stops beyond a hidden one count as hidden).
struct TGuideLimits {
    double lo = 0;
    double hi = 0;
};
TGuideLimits GuideLimits(const TPageGeometry& g, const std::array<bool, kStopCount>& shown, int index);

/// A ruled table fitted between the margins.
struct TTableFit {
    int fontSize = 0;              ///< points, after shrinking
    std::vector<double> positions; ///< column boundaries: start, then each column's right edge
    bool fits = true;              ///< the last boundary lies within the right margin
};

/// The widths of each column at a font size (points): the widest of its
/// header (bold) and cells plus two spaces.
using TColumnWidths = std::function<std::vector<double>(int fontSize)>;

/// The table's columns from x = left: while the table passes the right
/// margin and the font is above 10 points it shrinks by one point; then while
/// it still passes, every column of the widest width b narrows by max(1,
/// round((b - c) / 5)), c the second widest, until it fits or no column can
/// narrow (b equal to the narrowest, no second widest).
TTableFit FitTable(const TColumnWidths& widths, int fontSize, double left, double right);

} // namespace pelkaron
