#pragma once
// Pictures as plain RGB pixels, and GIF files read and written with giflib:
// the report's logo, and report pages exported as one GIF or one GIF a page.
// Writing reduces the colours to one palette of at most 256: the picture's
// own colours when it has no more, else a colour cube with a ramp of greys
// (report pages are mostly black, white and the greys of smoothed text).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelkaron {

/// A picture: width x height pixels 0x00RRGGBB, row by row from the top.
struct TRgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    TRgbImage() = default;
    TRgbImage(int w, int h, std::uint32_t fill = 0xFFFFFF)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill)
    {}
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

/// The first picture of a GIF file, or nothing when the file cannot be read
/// or is not a GIF (transparent pixels become white).
std::optional<TRgbImage> ReadGif(const std::string& path);
/// The same from bytes in memory.
std::optional<TRgbImage> DecodeGif(const std::string& bytes);

/// The picture as GIF file bytes (GIF89a).
std::string EncodeGif(const TRgbImage& image);
/// Writes the picture as a GIF file atomically; throws EFileWriteError
/// "Unable to write to <path>" (an existing file stays as it was).
void WriteGif(const std::string& path, const TRgbImage& image);

/// Pages of one size stacked from the top: as wide as the first page, as
/// high as the first page's height times the number of pages.
TRgbImage StackPages(const std::vector<TRgbImage>& pages);

/// True when name's base name (no folder, no extension) is "ReportLogo",
/// letter case ignored: the name the logo file is looked up by.
bool IsReservedPictureName(const std::string& path);

} // namespace pelkaron
