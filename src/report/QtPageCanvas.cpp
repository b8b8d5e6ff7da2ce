// QPainter under the report composer.

#include "report/QtPageCanvas.h"

#include "base/FileUtil.h"
#include "output/GifImage.h"
#include "output/StdReport.h"
#include "util/QtText.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <cmath>

namespace pelkaron {

namespace {

// Centimetres per inch: a resolution in dots per inch divided by this gives pixels per centimetre,
// e.g. 96 dpi gives about 37.8 px/cm.
constexpr double kCmPerInch = 2.54;

// Copies plain pixels into a 32-bit Qt image one scan line at a time, ORing in a full alpha byte
// so every pixel is opaque whatever the top byte of At() holds.
QImage FromRgb(const TRgbImage& rgb)
{
    QImage image(rgb.width, rgb.height, QImage::Format_RGB32);
    for (int y = 0; y < rgb.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < rgb.width; ++x)
            line[x] = 0xFF000000u | rgb.At(x, y);
    }
    return image;
}

} // namespace

// The size is set in points, so QFontMetricsF and QPainter resolve it against the device they are
// given; the same report font therefore takes the same share of an A4 page on a screen image as on
// a 300 dpi printer.
QFont TQtPageCanvas::ToQFont(const TReportFont& f)
{
    QFont font(ToQ(f.family));
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    // No ligatures: "Airflow" stays six letters a PDF reader can find.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Image mode: both axes use the same pixels per centimetre, and A4 (21 × 29.7 cm) is rounded to
// whole pixels, e.g. 96 dpi gives 37.795 px/cm and a 794 × 1123 page. The first page is made here,
// so drawing can start before any NewPage.
TQtPageCanvas::TQtPageCanvas(double dpi) : pxPerCmX_(dpi / kCmPerInch), pxPerCmY_(dpi / kCmPerInch)
{
    imageSize_ = QSize(static_cast<int>(std::lround(21.0 * pxPerCmX_)),
                       static_cast<int>(std::lround(29.7 * pxPerCmY_)));
    StartImage();
}

// Device mode: the scale comes from the device's logical resolution, and pages_ stays empty. A
// painter that did not start throws EFileWriteError here, so no drawing call ever meets an
// inactive device painter.
TQtPageCanvas::TQtPageCanvas(QPagedPaintDevice& device)
    : pxPerCmX_(device.logicalDpiX() / kCmPerInch), pxPerCmY_(device.logicalDpiY() / kCmPerInch), target_(&device),
      device_(&device)
{
    painter_ = std::make_unique<QPainter>(&device);
    if (!painter_->isActive())
        throw EFileWriteError("The page device could not be opened");
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::TextAntialiasing);
}

// Ends a painter whose owner never called Finish; after an explicit Finish, painter_ is already
// reset and this does nothing.
TQtPageCanvas::~TQtPageCanvas() { Finish(); }

// The old painter is ended before push_back because QPainter holds a pointer to its QImage, and
// growing pages_ can move the images. The dots-per-metre values carry the resolution in the image,
// e.g. 37.8 px/cm becomes 3780 dots/m. target_ follows the newest page so text metrics use it.
void TQtPageCanvas::StartImage()
{
    if (painter_)
        painter_->end();
    QImage page(imageSize_, QImage::Format_RGB32);
    page.setDotsPerMeterX(static_cast<int>(std::lround(pxPerCmX_ * 100)));
    page.setDotsPerMeterY(static_cast<int>(std::lround(pxPerCmY_ * 100)));
    page.fill(Qt::white);
    pages_.push_back(std::move(page));
    painter_ = std::make_unique<QPainter>(&pages_.back());
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::TextAntialiasing);
    target_ = &pages_.back();
}

// Ends only an active painter and then drops it, so a second call finds painter_ empty and does
// nothing.
void TQtPageCanvas::Finish()
{
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
}

// Measured against target_ (the current page image or the device), so widths are in the same
// pixels that DrawText draws in.
double TQtPageCanvas::TextWidth(std::string_view text, const TReportFont& font)
{
    return QFontMetricsF(ToQFont(font), target_).horizontalAdvance(ToQ(text));
}

double TQtPageCanvas::TextHeight(const TReportFont& font) { return QFontMetricsF(ToQFont(font), target_).height(); }

// The composer's y is the top of the text; adding the ascent turns it into the baseline that
// QPainter::drawText expects.
void TQtPageCanvas::DrawText(double x, double y, std::string_view text, const TReportFont& font)
{
    const QFont f = ToQFont(font);
    painter_->setFont(f);
    painter_->setPen(Qt::black);
    painter_->drawText(QPointF(x, y + QFontMetricsF(f, target_).ascent()), ToQ(text));
}

void TQtPageCanvas::DrawLine(double x1, double y1, double x2, double y2)
{
    // The pen is a sixtieth of a centimetre wide but never under one pixel: 96 dpi gives 37.8/60 ≈
    // 0.63, so 1 px; 300 dpi gives 118.1/60 ≈ 1.97 px.
    painter_->setPen(QPen(Qt::black, std::max(1.0, pxPerCmX_ / 60)));
    painter_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// Each path is loaded once and cached, a failed load included as a null image, so an unreadable
// picture is not read again on every page and PictureSize and DrawPicture see the same result. A
// ".gif" extension, in any case, goes through ReadGif; other formats go through QImage::load.
const QImage* TQtPageCanvas::Picture(const std::string& path)
{
    auto it = pictures_.find(path);
    if (it == pictures_.end()) {
        QImage image;
        if (QFileInfo(ToQ(path)).suffix().compare(QStringLiteral("gif"), Qt::CaseInsensitive) == 0) {
            if (auto rgb = ReadGif(path))
                image = FromRgb(*rgb);
        } else {
            image.load(ToQ(path));
        }
        it = pictures_.emplace(path, std::move(image)).first;
    }
    return it->second.isNull() ? nullptr : &it->second;
}

// The size is in the picture's own pixels; nullopt when it could not be read.
std::optional<std::pair<double, double>> TQtPageCanvas::PictureSize(const std::string& path)
{
    const QImage* image = Picture(path);
    if (image == nullptr)
        return std::nullopt;
    return std::pair<double, double>(image->width(), image->height());
}

bool TQtPageCanvas::DrawPicture(const std::string& path, double x, double y, double w, double h)
{
    const QImage* image = Picture(path);
    if (image == nullptr)
        return false;
    // Smooth transform filters a scaled picture instead of picking the nearest pixels.
    painter_->setRenderHint(QPainter::SmoothPixmapTransform);
    painter_->drawImage(QRectF(x, y, w, h), *image);
    return true;
}

void TQtPageCanvas::NewPage()
{
    // A device starts its next sheet itself; in image mode a new white image is appended.
    if (device_ != nullptr)
        device_->newPage();
    else
        StartImage();
}

std::vector<QImage> ComposePageImages(TStdReport& report, double dpi)
{
    TQtPageCanvas canvas(dpi);
    report.Compose(canvas);
    // Finish ends the last page's painter before its image is handed out; the pages are moved out
    // because the canvas is destroyed on return.
    canvas.Finish();
    return std::move(canvas.Pages());
}

// The PDF is built in memory and only then written by WriteFileAtomic, so a failure during
// composing leaves any file at path untouched. A resolution of 300 gives the canvas 118.1 px/cm,
// and the zero-margin A4 layout matches the canvas's rule of painting from the paper's corner.
int WriteReportPdf(TStdReport& report, const std::string& path, const std::string& title)
{
    QByteArray bytes;
    int pages = 0;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(ToQ(title));
        writer.setCreator(QStringLiteral("Pelkaron"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        TQtPageCanvas canvas(writer);
        pages = report.Compose(canvas);
        canvas.Finish();
    }
    WriteFileAtomic(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return pages;
}

} // namespace pelkaron
