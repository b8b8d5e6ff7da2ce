#pragma once
// What the report composer draws on: one page after another of a device
// (page images, a printer, a PDF file) in that device's pixels. The windows
// give it a QPainter; tests give it a recording canvas with fixed metrics.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pelkaron {

/// A font of the report: family, size in points, bold and italic.
struct TReportFont {
    std::string family = "DejaVu Sans";
    double size = 10; ///< points
    bool bold = false;
    bool italic = false;

    TReportFont Sized(double points) const
    {
        TReportFont f = *this;
        f.size = points;
        return f;
    }
    TReportFont Bold(bool on = true) const
    {
        TReportFont f = *this;
        f.bold = on;
        return f;
    }
};

/// A device the composer writes pages on. Coordinates are device pixels from
/// the page's top-left corner; text is placed by the top of its line.
class TPageCanvas {
public:
    virtual ~TPageCanvas() = default;

    /// Device pixels per cm across and down.
    virtual double PxPerCmX() const = 0;
    virtual double PxPerCmY() const = 0;
    /// Width of text in font, pixels.
    virtual double TextWidth(std::string_view text, const TReportFont& font) = 0;
    /// Height of a line of text in font, pixels.
    virtual double TextHeight(const TReportFont& font) = 0;
    /// Draws text with its top-left corner at (x, y).
    virtual void DrawText(double x, double y, std::string_view text, const TReportFont& font) = 0;
    /// A thin line.
    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    /// The size in pixels of the picture file (any unit: only the ratio is
    /// used), or nothing when it cannot be read.
    virtual std::optional<std::pair<double, double>> PictureSize(const std::string& path) = 0;
    /// Draws the picture file into the rectangle; false when it cannot be read.
    virtual bool DrawPicture(const std::string& path, double x, double y, double w, double h) = 0;
    /// Ends the current page and starts an empty one.
    virtual void NewPage() = 0;
};

} // namespace pelkaron
