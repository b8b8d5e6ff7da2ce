// GIF files through giflib, with a fixed palette reduction.

#include "output/GifImage.h"

#include "base/FileUtil.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>

namespace pelkaron {

namespace {

// The decoder's source: the whole file in memory and how far giflib has read.
struct ReadBuffer {
    const std::string* bytes;
    std::size_t pos = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int n)
{
    auto* b = static_cast<ReadBuffer*>(gif->UserData);
    // Hands giflib at most what remains. A short count tells it the data has run out.
    const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(n), b->bytes->size() - b->pos);
    std::copy_n(b->bytes->data() + b->pos, take, out);
    b->pos += take;
    return static_cast<int>(take);
}

int WriteBytes(GifFileType* gif, const GifByteType* data, int n)
{
    // Appends every byte to the output string and reports all n as written.
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(n));
    return n;
}

/// The palette and the index of every pixel.
struct Indexed {
    std::vector<GifColorType> palette;
    std::vector<GifByteType> index;
};

// Takes 0xRRGGBB; the shifts and casts keep only the low byte of each channel.
GifColorType Colour(std::uint32_t rgb)
{
    return GifColorType{static_cast<GifByteType>(rgb >> 16), static_cast<GifByteType>(rgb >> 8),
                        static_cast<GifByteType>(rgb)};
}

Indexed Reduce(const TRgbImage& image)
{
    Indexed out;
    out.index.resize(image.pixels.size());
    // The picture's own colours when there are at most 256.
    std::unordered_map<std::uint32_t, int> seen;
    for (std::uint32_t p : image.pixels) {
        // Counting stops at 257 distinct colours, which is enough to choose the cube, without
        // hashing the rest of the picture.
        if (seen.size() > 256)
            break;
        // The top byte is masked off when counting and when looking up, so pixels that differ only
        // there share an entry.
        seen.emplace(p & 0xFFFFFF, 0);
    }
    if (seen.size() <= 256) {
        std::vector<std::uint32_t> colours;
        colours.reserve(seen.size());
        for (const auto& [c, i] : seen)
            colours.push_back(c);
        // Sorting fixes the palette order regardless of the hash map's iteration order.
        std::sort(colours.begin(), colours.end());
        for (std::size_t i = 0; i < colours.size(); ++i) {
            seen[colours[i]] = static_cast<int>(i);
            out.palette.push_back(Colour(colours[i]));
        }
        for (std::size_t k = 0; k < image.pixels.size(); ++k)
            out.index[k] = static_cast<GifByteType>(seen[image.pixels[k] & 0xFFFFFF]);
        return out;
    }
    // A 6 x 6 x 6 colour cube (216) and 40 further greys.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                out.palette.push_back(GifColorType{static_cast<GifByteType>(r * 51), static_cast<GifByteType>(g * 51),
                                                   static_cast<GifByteType>(b * 51)});
    // Maps every grey level 0–255 to the nearest palette grey.
    std::vector<int> greyIndex(256);
    std::vector<std::pair<int, int>> greys; // (level, palette index)
    greys.reserve(6 + 40);
    for (int i = 0; i < 6; ++i)
        greys.emplace_back(i * 51, i * 43); // the cube's own greys: r = g = b
    for (int i = 0; i < 40; ++i) {
        // The extra greys are spread between the cube's steps, e.g. i = 0 gives 6 and i = 39 gives
        // 249.
        const int level = static_cast<int>(std::lround((i + 1) * 255.0 / 41));
        out.palette.push_back(GifColorType{static_cast<GifByteType>(level), static_cast<GifByteType>(level),
                                           static_cast<GifByteType>(level)});
        greys.emplace_back(level, 216 + i);
    }
    for (int v = 0; v < 256; ++v) {
        int best = 0;
        for (std::size_t k = 1; k < greys.size(); ++k)
            if (std::abs(greys[k].first - v) < std::abs(greys[best].first - v))
                best = static_cast<int>(k);
        greyIndex[v] = greys[best].second;
    }
    for (std::size_t k = 0; k < image.pixels.size(); ++k) {
        const std::uint32_t p = image.pixels[k];
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // Pixels whose channels differ by less than 16 count as grey and take the nearest grey to
        // their average.
        if (std::max({r, g, b}) - std::min({r, g, b}) < 16) {
            out.index[k] = static_cast<GifByteType>(greyIndex[(r + g + b) / 3]);
        } else {
            // Rounds a channel to the nearest of six steps, e.g. 128 gives 3 (153) and 25 gives 0.
            auto level = [](int c) { return (c + 25) / 51; };
            out.index[k] = static_cast<GifByteType>(level(r) * 36 + level(g) * 6 + level(b));
        }
    }
    return out;
}

} // namespace

std::optional<TRgbImage> DecodeGif(const std::string& bytes)
{
    ReadBuffer buffer{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&buffer, ReadBytes, &error);
    if (gif == nullptr)
        return std::nullopt;
    std::optional<TRgbImage> image;
    // Only the first frame is used, and only when the screen is at most 100 000 000 pixels. The
    // product is taken in long long so large widths and heights cannot overflow the int multiply.
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0 && gif->SWidth > 0 && gif->SHeight > 0 &&
        static_cast<long long>(gif->SWidth) * gif->SHeight <= 100'000'000) {
        const SavedImage& frame = gif->SavedImages[0];
        // The frame's own colour map wins over the global one. Without either, no image is
        // returned.
        const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        int transparent = -1;
        GraphicsControlBlock gcb;
        if (DGifSavedExtensionToGCB(gif, 0, &gcb) == GIF_OK)
            transparent = gcb.TransparentColor;
        if (map != nullptr) {
            image.emplace(gif->SWidth, gif->SHeight);
            const GifImageDesc& d = frame.ImageDesc;
            for (int y = 0; y < d.Height; ++y)
                for (int x = 0; x < d.Width; ++x) {
                    // The frame is placed at its Left/Top offset, and parts outside the screen are
                    // skipped.
                    const int px = d.Left + x, py = d.Top + y;
                    if (px < 0 || py < 0 || px >= image->width || py >= image->height)
                        continue;
                    const int i = frame.RasterBits[static_cast<std::size_t>(y) * d.Width + x];
                    // Transparent pixels and indexes past the map leave whatever the new image
                    // held there.
                    if (i == transparent || i >= map->ColorCount)
                        continue;
                    const GifColorType c = map->Colors[i];
                    image->pixels[static_cast<std::size_t>(py) * image->width + px] = (std::uint32_t(c.Red) << 16) |
                        (std::uint32_t(c.Green) << 8) | c.Blue;
                }
        }
    }
    // Closed on every path after a successful open.
    DGifCloseFile(gif, &error);
    return image;
}

std::optional<TRgbImage> ReadGif(const std::string& path)
{
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return DecodeGif(*bytes);
}

std::string EncodeGif(const TRgbImage& image)
{
    const Indexed reduced = Reduce(image);
    // The colour map size must be a power of two, and at least 2. For example, 3 colours give 4
    // and 256 stay 256.
    int size = 2;
    while (size < static_cast<int>(reduced.palette.size()))
        size *= 2;
    std::vector<GifColorType> colours = reduced.palette;
    // The padding entries are black and are never indexed.
    colours.resize(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, WriteBytes, &error);
    if (gif == nullptr)
        throw std::runtime_error("GIF encoder could not start");
    ColorMapObject* map = GifMakeMapObject(size, colours.data());
    EGifSetGifVersion(gif, true);
    // Screen and image both cover the whole picture at 0,0, not interlaced, with no local map.
    bool ok = map != nullptr && EGifPutScreenDesc(gif, image.width, image.height, 8, 0, map) == GIF_OK &&
        EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) == GIF_OK;
    std::vector<GifByteType> line(static_cast<std::size_t>(image.width));
    // Rows go out one by one from the index buffer; the first failure stops the loop.
    for (int y = 0; ok && y < image.height; ++y) {
        std::copy_n(reduced.index.begin() + static_cast<std::ptrdiff_t>(y) * image.width, image.width, line.begin());
        ok = EGifPutLine(gif, line.data(), image.width) == GIF_OK;
    }
    // The file is closed even after a failure, and a failed close also makes the call throw.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    if (!ok)
        throw std::runtime_error("GIF encoder failed");
    return bytes;
}

void WriteGif(const std::string& path, const TRgbImage& image) { WriteFileAtomic(path, EncodeGif(image)); }

TRgbImage StackPages(const std::vector<TRgbImage>& pages)
{
    if (pages.empty())
        return {};
    // Every page is placed in a slot the size of the first page, e.g. three 100×50 pages give
    // 100×150 with page 2 at row 100. Larger pages are cropped.
    const int w = pages[0].width, h = pages[0].height;
    TRgbImage out(w, h * static_cast<int>(pages.size()));
    for (std::size_t i = 0; i < pages.size(); ++i)
        for (int y = 0; y < h && y < pages[i].height; ++y)
            for (int x = 0; x < w && x < pages[i].width; ++x)
                out.pixels[(static_cast<std::size_t>(i) * h + y) * w + x] = pages[i].At(x, y);
    return out;
}

bool IsReservedPictureName(const std::string& path)
{
    // Only the lower-cased stem is compared, so "ReportLogo.gif" in any folder and with any
    // extension matches.
    std::string stem = std::filesystem::path(path).stem().string();
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
    return stem == "reportlogo";
}

} // namespace pelkaron
