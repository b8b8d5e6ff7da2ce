#pragma once
// A page canvas that makes a PDF file without any window system: text in the
// standard Helvetica faces (selectable and searchable, Windows-1252
// characters), thin lines, and GIF pictures. The command line writes its
// reports with it; the windows use Qt's PDF writer with the screen fonts.

#include "output/GifImage.h"
#include "output/PageCanvas.h"

#include <map>
#include <string>
#include <vector>

namespace pelkaron {

class TPdfCanvas : public TPageCanvas {
public:
    /// Device pixels of this canvas: 300 per inch.
    static constexpr double kDpi = 300.0;
    /// A4 in those pixels.
    TPdfCanvas();

    double PxPerCmX() const override { return kDpi / 2.54; }
    double PxPerCmY() const override { return kDpi / 2.54; }
    double TextWidth(std::string_view text, const TReportFont& font) override;
    double TextHeight(const TReportFont& font) override;
    void DrawText(double x, double y, std::string_view text, const TReportFont& font) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    std::optional<std::pair<double, double>> PictureSize(const std::string& path) override;
    bool DrawPicture(const std::string& path, double x, double y, double w, double h) override;
    void NewPage() override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    /// The whole PDF file; title goes into the document information.
    std::string Bytes(const std::string& title) const;
    /// Writes the file atomically; throws EFileWriteError "Unable to write to <path>".
    void Save(const std::string& path, const std::string& title) const;

private:
    const TRgbImage* Picture(const std::string& path);
    std::vector<std::string> pages_; // content streams
    std::map<std::string, std::optional<TRgbImage>> pictures_;
    std::map<std::string, int> pictureIds_; // path -> image number
    std::vector<const TRgbImage*> images_;
};

} // namespace pelkaron
