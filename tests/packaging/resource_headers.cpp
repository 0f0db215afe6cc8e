/*
 * Parses JPEG and icon bytes at fixed offsets and condenses what it finds into one line of text.
 * The JPEG walk hops from marker to marker by each segment's own length and stops at the scan
 * header, while the icon path follows the first directory entry to its bitmap and derives palette
 * and mask sizes from it. The small integer readers do no range checking, so both summaries test
 * sizes before they read and return a fault text when a test fails.
 */
#include "resource_headers.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace gearspan::test {
namespace {

unsigned Be16(const Bytes& b, std::size_t at) { return b[at] << 8 | b[at + 1]; }
unsigned Le16(const Bytes& b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t Le32(const Bytes& b, std::size_t at)
{
    return Le16(b, at) | static_cast<std::uint32_t>(Le16(b, at + 2)) << 16;
}

bool IsFrameMarker(unsigned m)
{
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

constexpr std::size_t kIcoDirectory = 6, kIcoEntry = 16, kBitmapHeader = 40;

}  // namespace

std::string DescribeJpeg(const Bytes& b)
{
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return "no SOI";
    std::string jfif = "no-JFIF", frame = "no frame";
    std::size_t at = 2;
    bool firstSegment = true;
    while (true) {
        if (at + 4 > b.size() || b[at] != 0xFF)
            return "broken marker at " + std::to_string(at);
        const unsigned marker = b[at + 1];
        // The length counts its own two bytes but not the marker, so 2 is the smallest legal value
        // and the next marker sits at at + 2 + length.
        const std::size_t length = Be16(b, at + 2);
        if (length < 2 || at + 2 + length > b.size())
            return "segment overruns the file";
        const std::size_t body = at + 4;
        // Length 7 is the two length bytes plus "JFIF" and its closing zero, so the comparison
        // stays inside the segment.
        if (marker == 0xE0 && firstSegment && length >= 7 && std::memcmp(&b[body], "JFIF", 5) == 0) {
            jfif = "JFIF";
        }
        if (IsFrameMarker(marker)) {
            if (length < 8)
                return "short frame header";
            const unsigned components = b[body + 5];
            // Each component adds three bytes to the eight fixed ones: three components need 17.
            // The equality also keeps the factor loop within the segment.
            if (length != 8 + 3 * components)
                return "frame header length mismatch";
            char text[64];
            std::snprintf(text, sizeof text, "SOF%u %u-bit %ux%u", marker - 0xC0, b[body], Be16(b, body + 3),
                          Be16(b, body + 1));
            frame = text;
            frame += components == 3 ? " YCbCr" : " other-components";
            for (unsigned c = 0; c < components; ++c) {
                const unsigned factors = b[body + 6 + 3 * c + 1];
                std::snprintf(text, sizeof text, "%s%ux%u", c ? "," : " ", factors >> 4, factors & 15);
                frame += text;
            }
        }
        firstSegment = false;
        at += 2 + length;
        if (marker == 0xDA)
            break;  // entropy-coded data follows the scan header
    }
    const bool eoi = b.size() >= 2 && b[b.size() - 2] == 0xFF && b.back() == 0xD9;
    return jfif + " " + frame + (eoi ? " EOI" : " no-EOI");
}

std::string DescribeIco(const Bytes& b)
{
    if (b.size() < kIcoDirectory + kIcoEntry || Le16(b, 0) != 0 || Le16(b, 2) != 1)
        return "no icon directory";
    const unsigned count = Le16(b, 4);
    const std::uint32_t bytesInRes = Le32(b, 14), offset = Le32(b, 18);
    // The sum is formed in size_t, so where that is wider than 32 bits a huge offset cannot wrap
    // round to a small one.
    if (count == 0 || offset + static_cast<std::size_t>(bytesInRes) > b.size() || bytesInRes < kBitmapHeader) {
        return "image overruns the file";
    }
    const unsigned width = b[6] ? b[6] : 256, height = b[7] ? b[7] : 256;
    const unsigned bpp = Le16(b, offset + 14);
    // The header's height covers colour rows and mask rows together: a 32-pixel icon stores 64.
    if (Le32(b, offset) != kBitmapHeader || Le32(b, offset + 8) != 2 * height || Le32(b, offset + 4) != width) {
        return "bitmap header does not match the directory";
    }
    static constexpr std::array<std::uint32_t, 16> kStandard{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                             0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                             0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    const char* palette = "other-palette";
    if (bpp == 4 && bytesInRes >= kBitmapHeader + 64) {
        bool standard = true;
        for (std::size_t i = 0; i < 16; ++i) {
            const std::size_t p = offset + kBitmapHeader + 4 * i;  // blue, green, red, 0
            standard = standard && (static_cast<std::uint32_t>(b[p + 2]) << 16 | b[p + 1] << 8 | b[p]) == kStandard[i];
        }
        if (standard)
            palette = "standard-palette";
    }
    // Rows are padded to whole 32-bit words. At 32 pixels and 4 bpp a colour row takes 16 bytes
    // and a mask row 4.
    const std::size_t colourRow = (width * bpp + 31) / 32 * 4, maskRow = (width + 31) / 32 * 4;
    const std::size_t paletteBytes = bpp <= 8 ? 4u << bpp : 0;
    // Signed, so that an image too short for its colour rows leaves a negative remainder, not a
    // huge one. Of 744 bytes, 40 + 64 + 512 leave 128, which equals 4 x 32 and counts as a mask.
    const long mask =
        static_cast<long>(bytesInRes) - static_cast<long>(kBitmapHeader + paletteBytes + colourRow * height);
    char text[96];
    std::snprintf(text, sizeof text, "%u %s %ux%u %ubpp %s", count, count == 1 ? "image" : "images", width, height, bpp,
                  palette);
    std::string summary = text;
    if (mask == static_cast<long>(maskRow * height)) {
        summary += " mask ";
        summary += std::to_string(mask);
        summary += " bytes";
    } else {
        summary += " no-mask";
    }
    return summary;
}

bool IcoPixelTransparent(const Bytes& b, int x, int y)
{
    const std::size_t mask = Le32(b, 18) + kBitmapHeader + 64 + 16 * 32;
    const std::size_t row = mask + static_cast<std::size_t>(31 - y) * 4;  // bottom row first
    // The leftmost pixel is the top bit: x = 10 reads byte 1, bit 5. at() throws if that byte lies
    // beyond the data.
    return (b.at(row + x / 8) >> (7 - x % 8)) & 1;
}

}  // namespace gearspan::test
