// The stored photograph and icon, read back through the window's resource
// file: their formats are what the window and the platform expect, and Qt
// decodes them.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <functional>

#include "resource_headers.h"

namespace gearspan::test {
namespace {

Bytes ReadResource(const char* name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

// Offset of the first occurrence of a marker, for the fixtures below.
std::size_t FindMarker(const Bytes& b, std::uint8_t marker)
{
    for (std::size_t i = 0; i + 1 < b.size(); ++i) {
        if (b[i] == 0xFF && b[i + 1] == marker)
            return i;
    }
    return b.size();
}

TEST(Photograph, IsBaselineJfif800x600With420Chroma)
{
    const Bytes jpeg = ReadResource(":/photograph.jpg");
    ASSERT_FALSE(jpeg.empty()) << ":/photograph.jpg is missing from the resource file";
    EXPECT_EQ(DescribeJpeg(jpeg), "JFIF SOF0 8-bit 800x600 YCbCr 2x2,1x1,1x1 EOI");
}

// Each row breaks one property of the stored photograph; the summary must
// show the difference, so the check above cannot pass by accident.
TEST(Photograph, HeaderSummaryShowsEachDeparture)
{
    const Bytes original = ReadResource(":/photograph.jpg");
    ASSERT_FALSE(original.empty());
    const std::size_t sof = FindMarker(original, 0xC0);
    ASSERT_LT(sof, original.size());
    struct Case {
        const char* what;
        std::function<void(Bytes&)> change;
        const char* summary;
    };
    const Case cases[] = {
        {"progressive frame", [&](Bytes& b) { b[sof + 1] = 0xC2; }, "JFIF SOF2 8-bit 800x600 YCbCr 2x2,1x1,1x1 EOI"},
        {"full-resolution chroma", [&](Bytes& b) { b[sof + 11] = 0x11; },
         "JFIF SOF0 8-bit 800x600 YCbCr 1x1,1x1,1x1 EOI"},
        {"other width",
         [&](Bytes& b) {
             b[sof + 7] = 0x02;
             b[sof + 8] = 0x80;
         },
         "JFIF SOF0 8-bit 640x600 YCbCr 2x2,1x1,1x1 EOI"},
        {"no JFIF header", [](Bytes& b) { b[6] = 'X'; }, "no-JFIF SOF0 8-bit 800x600 YCbCr 2x2,1x1,1x1 EOI"},
        {"truncated stream", [](Bytes& b) { b.resize(b.size() - 100); },
         "JFIF SOF0 8-bit 800x600 YCbCr 2x2,1x1,1x1 no-EOI"},
        {"segment length past the end",
         [](Bytes& b) {
             b[4] = 0xFF;
             b[5] = 0xFF;
             b.resize(3000);
         },
         "segment overruns the file"},
    };
    for (const Case& c : cases) {
        Bytes changed = original;
        c.change(changed);
        EXPECT_EQ(DescribeJpeg(changed), c.summary) << c.what;
    }
}

TEST(Photograph, DecodesAtFullSize)
{
    const QImage image(":/photograph.jpg");
    EXPECT_EQ(image.size(), QSize(800, 600));
}

TEST(Icon, Is32x32SixteenColoursWithAndMask)
{
    const Bytes ico = ReadResource(":/gearspan.ico");
    ASSERT_FALSE(ico.empty()) << ":/gearspan.ico is missing from the resource file";
    EXPECT_EQ(DescribeIco(ico), "1 image 32x32 4bpp standard-palette mask 128 bytes");
    // The mask cuts the gear out: corners and bore see through, the body not.
    EXPECT_TRUE(IcoPixelTransparent(ico, 0, 0));
    EXPECT_TRUE(IcoPixelTransparent(ico, 31, 31));
    EXPECT_TRUE(IcoPixelTransparent(ico, 16, 16));
    EXPECT_FALSE(IcoPixelTransparent(ico, 16, 10));
}

TEST(Icon, QtReadsItWithTransparency)
{
    QImageReader reader(":/gearspan.ico");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(32, 32));
    ASSERT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(16, 10)), 255);
}

}  // namespace
}  // namespace gearspan::test
