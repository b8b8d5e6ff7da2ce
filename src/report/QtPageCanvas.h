#pragma once
// The report composer's canvas over QPainter: one drawing code for the
// preview's page images, the printer and PDF files. Fonts are set in points
// against the device's own resolution, so a page image and a printed page
// show the same layout at their own sharpness.

#include "output/PageCanvas.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <map>
#include <memory>
#include <vector>

class QPagedPaintDevice;

namespace pelkaron {

class TStdReport;

class TQtPageCanvas : public TPageCanvas {
public:
    /// Pages as images of an A4 page at dpi dots per inch (white, one made
    /// on each NewPage).
    explicit TQtPageCanvas(double dpi);
    /// Pages of a printer or PDF writer (already set to A4, portrait, painting
    /// from the paper's corner: full page, or margins of 0).
    explicit TQtPageCanvas(QPagedPaintDevice& device);
    ~TQtPageCanvas() override;

    double PxPerCmX() const override { return pxPerCmX_; }
    double PxPerCmY() const override { return pxPerCmY_; }
    double TextWidth(std::string_view text, const TReportFont& font) override;
    double TextHeight(const TReportFont& font) override;
    void DrawText(double x, double y, std::string_view text, const TReportFont& font) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    std::optional<std::pair<double, double>> PictureSize(const std::string& path) override;
    bool DrawPicture(const std::string& path, double x, double y, double w, double h) override;
    void NewPage() override;

    /// Ends painting (the last page of a device is written out).
    void Finish();
    /// The page images (image mode).
    std::vector<QImage>& Pages() { return pages_; }

    /// A QFont of a report font.
    static QFont ToQFont(const TReportFont& font);

private:
    void StartImage();
    const QImage* Picture(const std::string& path);

    double pxPerCmX_ = 0, pxPerCmY_ = 0;
    QPaintDevice* target_ = nullptr;
    QPagedPaintDevice* device_ = nullptr;
    QSize imageSize_;
    std::vector<QImage> pages_;
    std::unique_ptr<QPainter> painter_;
    std::map<std::string, QImage> pictures_;
};

/// The report composed into page images at dpi (the screen's resolution).
std::vector<QImage> ComposePageImages(TStdReport& report, double dpi);

/// The report as a PDF file at path (vector text, the same pages as
/// printed), written atomically; throws EFileWriteError "Unable to write to
/// <path>". Returns the number of pages.
int WriteReportPdf(TStdReport& report, const std::string& path, const std::string& title);

} // namespace pelkaron
