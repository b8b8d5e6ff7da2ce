// GIF and PNG pictures of report pages.

#include "report/ReportExport.h"

#include "base/FileUtil.h"
#include "util/QtText.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>

namespace pelkaron {

// Converting to RGB32 first makes every source format read as 32-bit words; only the low 24 bits
// (red, green, blue) are kept, stored row by row at y × width + x.
TRgbImage ToRgbImage(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    TRgbImage out(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = line[x] & 0xFFFFFF;
    }
    return out;
}

// Each page becomes plain pixels, and StackPages joins them into the single picture that WriteGif
// writes.
void WritePagesGif(const std::string& path, const std::vector<QImage>& pages)
{
    std::vector<TRgbImage> rgb;
    rgb.reserve(pages.size());
    for (const QImage& page : pages)
        rgb.push_back(ToRgbImage(page));
    WriteGif(path, StackPages(rgb));
}

void WritePagesPng(const std::string& path, const std::vector<QImage>& pages)
{
    // An empty page list writes no file at all.
    if (pages.empty())
        return;
    const QSize size = pages.front().size();
    // As wide as the first page and that height times the page count, e.g. three 794 × 1123 pages
    // give 794 × 3369; each page is drawn clipped to the first page's size.
    QImage all(size.width(), size.height() * static_cast<int>(pages.size()), QImage::Format_RGB32);
    all.fill(Qt::white);
    {
        QPainter p(&all);
        for (std::size_t i = 0; i < pages.size(); ++i)
            p.drawImage(QPoint(0, static_cast<int>(i) * size.height()), pages[i], QRect(QPoint(0, 0), size));
    }
    // Encoding to memory first means a failed PNG save throws before anything at path is touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!all.save(&buffer, "PNG"))
        throw EFileWriteError("Unable to write to " + path);
    WriteFileAtomic(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void WritePagesPicture(const std::string& path, const std::vector<QImage>& pages)
{
    // The test is case-insensitive, so "pages.PNG" is written as PNG.
    if (ToQ(path).endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        WritePagesPng(path, pages);
    else
        WritePagesGif(path, pages);
}

QStringList WritePageFiles(const QString& folder, const std::vector<QImage>& pages)
{
    QStringList paths;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Names come from the zero-based index, e.g. the third page is page2.gif.
        const QString path = QDir(folder).filePath(QStringLiteral("page%1.gif").arg(i));
        WriteGif(ToStd(path), ToRgbImage(pages[i]));
        paths << path;
    }
    return paths;
}

} // namespace pelkaron
