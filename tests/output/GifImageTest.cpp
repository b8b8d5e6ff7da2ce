/*
 * Tests the GIF encoder and decoder: exact round trips for few colours, close ones for many. It
 * also covers stacking pages into one image, writing files, refusing broken input, and recognising
 * the reserved logo name.
 */
#include "output/GifImage.h"
#include "base/FileUtil.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace pelkaron {
namespace {

TEST(GifImage, FewColoursRoundTripExactly)
{
    // Pixels are stored row by row, so index y * width + x. Three colours must come back bit for
    // bit.
    TRgbImage image(30, 20, 0xFFFFFF);
    for (int x = 0; x < 30; ++x) {
        image.pixels[5 * 30 + x] = 0x000000;
        image.pixels[10 * 30 + x] = 0xC02010;
    }
    const auto back = DecodeGif(EncodeGif(image));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 30);
    EXPECT_EQ(back->height, 20);
    EXPECT_EQ(back->pixels, image.pixels);
}

TEST(GifImage, ManyColoursComeBackClose)
{
    // The gradient holds 4096 colours, more than a GIF palette's 256. Each channel may therefore
    // come back up to 26 off.
    TRgbImage image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.pixels[y * 64 + x] = (std::uint32_t(x * 4) << 16) | (std::uint32_t(y * 4) << 8) | 0x80;
    // Greys of smoothed text come back as greys.
    for (int x = 0; x < 64; ++x)
        image.pixels[x] = std::uint32_t(x * 4) * 0x010101;
    const auto back = DecodeGif(EncodeGif(image));
    ASSERT_TRUE(back);
    for (std::size_t k = 0; k < image.pixels.size(); ++k)
        for (int shift : {0, 8, 16})
            EXPECT_LE(std::abs(int((image.pixels[k] >> shift) & 0xFF) - int((back->pixels[k] >> shift) & 0xFF)), 26);
    // The grey first row must stay grey: green equals blue, and each is within 4 of the original.
    for (int x = 0; x < 64; ++x) {
        const std::uint32_t p = back->pixels[x];
        EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);
        EXPECT_LE(std::abs(int(p & 0xFF) - x * 4), 4);
    }
}

TEST(GifImage, PagesStackFromTheTop)
{
    std::vector<TRgbImage> pages{TRgbImage(10, 8, 0x111111), TRgbImage(10, 8, 0x222222), TRgbImage(10, 8, 0x333333)};
    // Pages are placed one under another, so page k starts at row 8k of a 10 x 24 image.
    const TRgbImage all = StackPages(pages);
    EXPECT_EQ(all.width, 10);
    EXPECT_EQ(all.height, 24);
    EXPECT_EQ(all.At(3, 0), 0x111111u);
    EXPECT_EQ(all.At(3, 8), 0x222222u);
    EXPECT_EQ(all.At(9, 23), 0x333333u);
}

TEST(GifImage, WriteFailureLeavesTheOldFileAndNamesThePath)
{
    test::TempDir dir;
    const std::string path = dir.file("Report.gif");
    WriteGif(path, TRgbImage(4, 4, 0));
    const auto before = ReadFileBytes(path);
    ASSERT_TRUE(before);
    EXPECT_TRUE(ReadGif(path));
    const std::string bad = dir.file("no/such/folder/Report.gif");
    try {
        // The failed write goes to a missing folder and must throw EFileWriteError naming that
        // path.
        WriteGif(bad, TRgbImage(4, 4, 0));
        FAIL() << "no error";
    } catch (const EFileWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + bad);
    }
    // The file written earlier must still hold the same bytes.
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST(GifImage, BrokenFilesAreRefused)
{
    // An empty string, a header alone, and half of a valid file are all refused.
    EXPECT_FALSE(DecodeGif(""));
    EXPECT_FALSE(DecodeGif("GIF89a\x10\x00\x10\x00"));
    std::string good = EncodeGif(TRgbImage(16, 16, 0x123456));
    EXPECT_TRUE(DecodeGif(good));
    EXPECT_FALSE(DecodeGif(good.substr(0, good.size() / 2)));
    EXPECT_FALSE(ReadGif("/no/such/file.gif"));
}

TEST(GifImage, ReservedNameIsTheLogosInAnyCaseAndExtension)
{
    // Only the file name counts, in any case and with any or no extension. A folder named
    // reportlogo or the name ReportLogo2 does not match.
    EXPECT_TRUE(IsReservedPictureName("/home/u/reportlogo.gif"));
    EXPECT_TRUE(IsReservedPictureName("ReportLogo.png"));
    EXPECT_TRUE(IsReservedPictureName("REPORTLOGO"));
    EXPECT_FALSE(IsReservedPictureName("ReportLogo2.gif"));
    EXPECT_FALSE(IsReservedPictureName("/reportlogo/Report.gif"));
}

} // namespace
} // namespace pelkaron
