#pragma once
// Report pages out of the program: all pages stacked in one GIF or PNG
// picture, and one GIF file a page for mail. Every write is atomic and
// reports "Unable to write to <path>" (EFileWriteError), leaving what was
// there before.

#include "output/GifImage.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace pelkaron {

/// A page image as plain pixels, and back.
TRgbImage ToRgbImage(const QImage& image);

/// Every page, one below the other, page 1 at the top, as one GIF file.
void WritePagesGif(const std::string& path, const std::vector<QImage>& pages);
/// The same as a PNG file.
void WritePagesPng(const std::string& path, const std::vector<QImage>& pages);
/// GIF or PNG by the path's extension (".png" is PNG, anything else GIF).
void WritePagesPicture(const std::string& path, const std::vector<QImage>& pages);

/// page0.gif, page1.gif ... in folder, one page each; the paths in page order.
QStringList WritePageFiles(const QString& folder, const std::vector<QImage>& pages);

} // namespace pelkaron
