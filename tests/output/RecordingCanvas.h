#pragma once
// A page canvas with fixed metrics that records what is drawn, page by page:
// every character is 0.6 x size pixels wide (bold 0.7), a line 1.5 x size
// pixels high, at 40 pixels per cm.

#include "output/PageCanvas.h"

#include <string>
#include <vector>

namespace pelkaron::test {

struct DrawnText {
    double x, y;
    std::string text;
    TReportFont font;
};
struct DrawnLine {
    double x1, y1, x2, y2;
};

class RecordingCanvas : public TPageCanvas {
public:
    struct Page {
        std::vector<DrawnText> texts;
        std::vector<DrawnLine> lines;
        std::vector<std::string> pictures;
    };
    std::vector<Page> pages{1};
    /// Picture files that "exist", with their size.
    std::vector<std::pair<std::string, std::pair<double, double>>> pictureFiles;

    double PxPerCmX() const override { return 40; }
    double PxPerCmY() const override { return 40; }
    double TextWidth(std::string_view text, const TReportFont& f) override
    {
        return static_cast<double>(text.size()) * f.size * (f.bold ? 0.7 : 0.6);
    }
    double TextHeight(const TReportFont& f) override { return f.size * 1.5; }
    void DrawText(double x, double y, std::string_view text, const TReportFont& f) override
    {
        pages.back().texts.push_back({x, y, std::string(text), f});
    }
    void DrawLine(double x1, double y1, double x2, double y2) override
    {
        pages.back().lines.push_back({x1, y1, x2, y2});
    }
    std::optional<std::pair<double, double>> PictureSize(const std::string& path) override
    {
        for (const auto& [p, size] : pictureFiles)
            if (p == path)
                return size;
        return std::nullopt;
    }
    bool DrawPicture(const std::string& path, double, double, double, double) override
    {
        if (!PictureSize(path))
            return false;
        pages.back().pictures.push_back(path);
        return true;
    }
    void NewPage() override { pages.emplace_back(); }

    /// The first text on page p equal to text, or nullptr.
    const DrawnText* Find(std::size_t p, const std::string& text) const
    {
        for (const DrawnText& t : pages.at(p).texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    bool Contains(std::size_t p, const std::string& part) const
    {
        for (const DrawnText& t : pages.at(p).texts)
            if (t.text.find(part) != std::string::npos)
                return true;
        return false;
    }
};

} // namespace pelkaron::test
