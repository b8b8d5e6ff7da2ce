// reportsample: makes the sample letterhead ("Letterhead.txt") and report logo
// ("ReportLogo.gif") that the program uses until a user puts their own into
// the settings folder. Both say plainly that they are samples.
//
//   reportsample DATA_FOLDER      (tools/reportsample/make-sample remakes data/)

#include "base/FileUtil.h"
#include "output/GifImage.h"

#include <array>
#include <cmath>
#include <iostream>
#include <string>

using namespace pelkaron;

namespace {

// A 5 x 7 pixel font of the capitals the logo needs, one row a string.
struct Glyph {
    char c;
    std::array<const char*, 7> rows;
};
const Glyph kGlyphs[] = {
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
};

void Text(TRgbImage& image, int x, int y, const std::string& text, int scale, std::uint32_t colour)
{
    for (char ch : text) {
        for (const Glyph& g : kGlyphs)
            if (g.c == ch)
                for (int r = 0; r < 7; ++r)
                    for (int k = 0; k < 5; ++k)
                        if (g.rows[r][k] == '#')
                            for (int dy = 0; dy < scale; ++dy)
                                for (int dx = 0; dx < scale; ++dx) {
                                    const int px = x + k * scale + dx, py = y + r * scale + dy;
                                    if (px >= 0 && py >= 0 && px < image.width && py < image.height)
                                        image.pixels[py * image.width + px] = colour;
                                }
        x += 6 * scale;
    }
}

// The logo: a blue disc with the fins and tubes of a coil in white, and
// "SAMPLE LOGO" beside it.
TRgbImage Logo()
{
    constexpr int w = 360, h = 120;
    constexpr std::uint32_t blue = 0x1F5FA8, white = 0xFFFFFF, grey = 0x505860;
    TRgbImage image(w, h, white);
    const double cx = 60, cy = 60, radius = 52;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 120; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d > radius)
                continue;
            const bool fin = (x - 24) % 9 < 2 && x > 24 && x < 98 && std::abs(y - cy) < 34;
            const bool tube = std::hypot(std::fmod(x - 30 + 200, 24.0) - 12, std::fmod(y - 38 + 200, 22.0) - 11) < 5 &&
                std::abs(y - cy) < 36 && x > 26 && x < 96;
            image.pixels[y * w + x] = (fin || tube) ? white : blue;
        }
    Text(image, 132, 30, "SAMPLE", 5, blue);
    Text(image, 134, 76, "LOGO", 3, grey);
    return image;
}

const char* const kLetterhead = "Sample Letterhead - replace with your own\n"
                                "Put Letterhead.txt and ReportLogo.gif into the Pelkaron settings folder\n"
                                "(~/.config/Dorvaquinex/) to print your company's name and logo here.\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: reportsample DATA_FOLDER\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    try {
        WriteFileAtomic(folder + "Letterhead.txt", kLetterhead);
        WriteGif(folder + "ReportLogo.gif", Logo());
    } catch (const std::exception& e) {
        std::cerr << "reportsample: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
