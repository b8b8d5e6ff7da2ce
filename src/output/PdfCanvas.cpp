// PDF pages in the standard Helvetica faces.

#include "output/PdfCanvas.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "base/TextEncoding.h"

#include <array>
#include <cmath>

namespace pelkaron {

namespace {

// PDF points, 1/72 inch. kPtPerPx is 72 / 300 = 0.24, so the page is about 2480 device pixels
// wide.
constexpr double kPageWidthPt = 595.28; // A4
constexpr double kPageHeightPt = 841.89;
constexpr double kPtPerPx = 72.0 / TPdfCanvas::kDpi;

// Advance widths (1/1000 em) of the characters 32 ... 126 of Helvetica and
// Helvetica-Bold (the published font metrics).
constexpr std::array<short, 95> kRegular{
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333,  278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
    611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667,  611, 722, 667, 944, 667,
    667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278,  556, 556, 222, 222, 500,
    222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500,  500, 334, 260, 334, 584};
constexpr std::array<short, 95> kBold{278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
                                      556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
                                      975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
                                      667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
                                      333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
                                      611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};

// Widths follow the bytes after conversion to Windows-1252; italic does not change the width.
// Example: 'A' (65) is entry 33 of the table, 667 regular.
int CharWidth(unsigned char c, bool bold)
{
    if (c >= 32 && c <= 126)
        return (bold ? kBold : kRegular)[c - 32];
    switch (c) {
    case 0xB0: return 400; // degree
    case 0xB2:
    case 0xB3: return 333;              // superscripts
    case 0xB5: return bold ? 611 : 556; // micro
    case 0xB7: return 278;              // middle dot
    default: return 556;
    }
}

// F1 to F4 must stay in step with the order of the faces written in Bytes: F1 Helvetica (object
// 4), F2 bold (5), F3 oblique (6), F4 bold oblique (7).
const char* FontName(const TReportFont& f) { return f.bold ? (f.italic ? "F4" : "F2") : (f.italic ? "F3" : "F1"); }

double Pt(double px) { return px * kPtPerPx; }

std::string Num(double v) { return FormatValue("%0.2f", v); }

// Parentheses and backslashes are escaped; all other bytes, including those above 127, pass
// unchanged into the literal string.
std::string PdfString(const std::string& cp1252)
{
    std::string out = "(";
    for (char c : cp1252) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + ")";
}

} // namespace

// Starting with one empty page keeps pages_.back() valid for the first drawing call.
TPdfCanvas::TPdfCanvas() { pages_.emplace_back(); }

// Width units times the size in points give points, and dividing by kPtPerPx gives pixels: "A" at
// 10 pt is 6.67 pt, about 27.8 px.
double TPdfCanvas::TextWidth(std::string_view text, const TReportFont& font)
{
    const std::string bytes = Utf8ToCp1252(text);
    double units = 0;
    for (unsigned char c : bytes)
        units += CharWidth(c, font.bold);
    return units / 1000.0 * font.size / kPtPerPx;
}

// At 10 pt: 10 * 1.16 / 0.24 = 48.3, rounded to 48 pixels.
double TPdfCanvas::TextHeight(const TReportFont& font) { return std::round(font.size * 1.16 / kPtPerPx); }

// PDF's y axis runs up from the bottom, so y is flipped against the page height; the baseline lies
// 0.93 of the size below the top of the line. Empty text writes nothing.
void TPdfCanvas::DrawText(double x, double y, std::string_view text, const TReportFont& font)
{
    if (text.empty())
        return;
    const double baseline = Pt(y) + font.size * 0.93;
    pages_.back() += "BT /" + std::string(FontName(font)) + " " + Num(font.size) + " Tf " + Num(Pt(x)) + " " +
        Num(kPageHeightPt - baseline) + " Td " + PdfString(Utf8ToCp1252(text)) + " Tj ET\n";
}

// The 0.5 pt line width is set again for each line; both ends are flipped like text.
void TPdfCanvas::DrawLine(double x1, double y1, double x2, double y2)
{
    pages_.back() += "0.5 w " + Num(Pt(x1)) + " " + Num(kPageHeightPt - Pt(y1)) + " m " + Num(Pt(x2)) + " " +
        Num(kPageHeightPt - Pt(y2)) + " l S\n";
}

// Failed reads are cached too, so an unreadable file is read once. The returned pointer points
// into a std::map node, which does not move when later entries are added, so images_ can keep it.
const TRgbImage* TPdfCanvas::Picture(const std::string& path)
{
    auto it = pictures_.find(path);
    if (it == pictures_.end())
        it = pictures_.emplace(path, ReadGif(path)).first;
    return it->second ? &*it->second : nullptr;
}

std::optional<std::pair<double, double>> TPdfCanvas::PictureSize(const std::string& path)
{
    const TRgbImage* image = Picture(path);
    if (image == nullptr)
        return std::nullopt;
    return std::pair<double, double>(image->width, image->height);
}

bool TPdfCanvas::DrawPicture(const std::string& path, double x, double y, double w, double h)
{
    const TRgbImage* image = Picture(path);
    if (image == nullptr)
        return false;
    // Each distinct path gets one image number in first-drawn order, and Bytes writes that image
    // once for all pages.
    auto [it, added] = pictureIds_.emplace(path, static_cast<int>(images_.size()));
    if (added)
        images_.push_back(image);
    // The matrix scales the unit square to w by h and puts its lower-left corner at the flipped
    // bottom of the rectangle, y + h.
    pages_.back() += "q " + Num(Pt(w)) + " 0 0 " + Num(Pt(h)) + " " + Num(Pt(x)) + " " +
        Num(kPageHeightPt - Pt(y) - Pt(h)) + " cm /Im" + IntToStr(it->second) + " Do Q\n";
    return true;
}

void TPdfCanvas::NewPage() { pages_.emplace_back(); }

// Objects are numbered from 1 in the order object() is called, and the references to them are
// computed beforehand, so the calls must keep this order. Example: 2 images and 3 pages give
// images 8 and 9, pages 10, 12 and 14 with contents 11, 13 and 15.
std::string TPdfCanvas::Bytes(const std::string& title) const
{
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    // The byte offset is recorded before the object is written, for the cross-reference table.
    auto object = [&](const std::string& body) {
        offsets.push_back(out.size());
        out += IntToStr(static_cast<long long>(offsets.size())) + " 0 obj\n" + body + "\nendobj\n";
        return static_cast<int>(offsets.size());
    };
    // The length counts only the data, not the newline before endstream.
    auto stream = [](const std::string& dict, const std::string& data) {
        return "<< " + dict + " /Length " + IntToStr(static_cast<long long>(data.size())) + " >>\nstream\n" + data +
            "\nendstream";
    };
    // Objects 1 catalog, 2 pages, 3 info, 4-7 fonts, then images, then pages.
    const int pageCount = static_cast<int>(pages_.size());
    const int firstImage = 8;
    const int firstPage = firstImage + static_cast<int>(images_.size());
    std::string kids;
    for (int i = 0; i < pageCount; ++i)
        kids += IntToStr(firstPage + 2 * i) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [ " + kids + "] /Count " + IntToStr(pageCount) + " >>");
    object("<< /Title " + PdfString(Utf8ToCp1252(title)) + " /Producer (Pelkaron) >>");
    for (const char* face : {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"})
        object(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + face + " /Encoding /WinAnsiEncoding >>");
    std::string xobjects;
    for (std::size_t i = 0; i < images_.size(); ++i) {
        const TRgbImage& im = *images_[i];
        std::string data;
        data.reserve(im.pixels.size() * 3);
        // Uncompressed 8-bit RGB, three bytes a pixel, row by row from the top.
        for (std::uint32_t p : im.pixels) {
            data += static_cast<char>((p >> 16) & 0xFF);
            data += static_cast<char>((p >> 8) & 0xFF);
            data += static_cast<char>(p & 0xFF);
        }
        const int id = object(stream("/Type /XObject /Subtype /Image /Width " + IntToStr(im.width) + " /Height " +
                                         IntToStr(im.height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8",
                                     data));
        // The name number i matches what DrawPicture drew with, because images_ was filled in
        // pictureIds_ order.
        xobjects += "/Im" + IntToStr(static_cast<long long>(i)) + " " + IntToStr(id) + " 0 R ";
    }
    // Every page gets the same resources: all four fonts and every image.
    const std::string resources = "<< /Font << /F1 4 0 R /F2 5 0 R /F3 6 0 R /F4 7 0 R >> /XObject << " + xobjects +
        ">> >>";
    for (int i = 0; i < pageCount; ++i) {
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Num(kPageWidthPt) + " " + Num(kPageHeightPt) +
               "] /Resources " + resources + " /Contents " + IntToStr(firstPage + 2 * i + 1) + " 0 R >>");
        object(stream("", pages_[static_cast<std::size_t>(i)]));
    }
    const std::size_t xref = out.size();
    // Entry 0 is the head of the free list; each offset is padded to ten digits, and the size is
    // the object count plus one.
    out += "xref\n0 " + IntToStr(static_cast<long long>(offsets.size()) + 1) + "\n0000000000 65535 f \n";
    for (std::size_t off : offsets)
        out += Format("%0.10d 00000 n \n", {static_cast<long long>(off)});
    out += "trailer\n<< /Size " + IntToStr(static_cast<long long>(offsets.size()) + 1) +
        " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + IntToStr(static_cast<long long>(xref)) + "\n%%EOF\n";
    return out;
}

void TPdfCanvas::Save(const std::string& path, const std::string& title) const { WriteFileAtomic(path, Bytes(title)); }

} // namespace pelkaron
