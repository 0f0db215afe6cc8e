/*
 * Decodes an icon held in memory into a 32-bit image, returning a null image as soon as a check
 * fails. The header fields give the offsets of palette, colour rows and mask rows, which follow
 * one another. The bounds checks must come before the pixel loop, because neither it nor the byte
 * reader tests a position against the data's size.
 */
#include "icon_image.h"

#include <cstdint>

namespace gearspan::ui {

namespace {

// Starts at the highest byte, so the bytes 28 01 give 0x0128. The caller must ensure that all the
// bytes lie within the data.
std::uint32_t Little(const QByteArray& data, qsizetype at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(data[at + i]);
    return value;
}

// Bytes of one bitmap row: whole 32-bit words.
qsizetype RowBytes(int width, int bitsPerPixel)
{
    // A row of 33 one-bit pixels takes 8 bytes: (33 + 31) / 32 is 2 words.
    return ((static_cast<qsizetype>(width) * bitsPerPixel + 31) / 32) * 4;
}

}  // namespace

QImage ReadIconImage(const QByteArray& data)
{
    // Icon directory: reserved 0, type 1 (icon), image count; then one
    // 16-byte entry per image, whose last field is the image's offset.
    constexpr qsizetype DirectorySize = 6, EntrySize = 16, InfoHeaderSize = 40;
    if (data.size() < DirectorySize + EntrySize || Little(data, 0, 2) != 0 || Little(data, 2, 2) != 1 ||
        Little(data, 4, 2) < 1)
        return {};
    const qsizetype offset = Little(data, DirectorySize + 12, 4);
    // For data shorter than a bitmap header the right side is negative, which rejects every
    // offset.
    if (offset < DirectorySize + EntrySize || offset > data.size() - InfoHeaderSize)
        return {};

    // The image: a bitmap header whose height counts the colour rows and the
    // mask rows, a palette, the colour rows and the mask rows, bottom-up.
    const int width = static_cast<std::int32_t>(Little(data, offset + 4, 4));
    const int doubleHeight = static_cast<std::int32_t>(Little(data, offset + 8, 4));
    const int bitsPerPixel = static_cast<int>(Little(data, offset + 14, 2));
    const std::uint32_t compression = Little(data, offset + 16, 4);
    if (width <= 0 || width > 256 || doubleHeight <= 0 || doubleHeight % 2 != 0 || doubleHeight > 512 ||
        compression != 0 || (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8))
        return {};
    const int height = doubleHeight / 2;
    std::uint32_t colours = Little(data, offset + 32, 4);
    // A count of 0, or one too large for the depth, becomes the full palette: 16 entries at 4
    // bits.
    if (colours == 0 || colours > (1u << bitsPerPixel))
        colours = 1u << bitsPerPixel;

    const qsizetype palette = offset + Little(data, offset, 4);
    const qsizetype pixels = palette + static_cast<qsizetype>(colours) * 4;
    const qsizetype mask = pixels + RowBytes(width, bitsPerPixel) * height;
    // The mask rows come last, so checking their end covers the palette and colour rows too.
    if (Little(data, offset, 4) < InfoHeaderSize || mask + RowBytes(width, 1) * height > data.size())
        return {};

    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const qsizetype row = pixels + RowBytes(width, bitsPerPixel) * (height - 1 - y);
        const qsizetype maskRow = mask + RowBytes(width, 1) * (height - 1 - y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const qsizetype bit = static_cast<qsizetype>(x) * bitsPerPixel;
            const auto byte = static_cast<std::uint8_t>(data[row + bit / 8]);
            // At 4 bits, x = 3 gives bit 12: byte 1, shifted by 8 - 4 - 4 = 0, yields its low
            // half.
            const int index = (byte >> (8 - bitsPerPixel - bit % 8)) & ((1 << bitsPerPixel) - 1);
            const bool transparent = (static_cast<std::uint8_t>(data[maskRow + x / 8]) >> (7 - x % 8)) & 1;
            // An index past a short palette would take its colour from the pixel rows, so it
            // becomes transparent.
            if (static_cast<std::uint32_t>(index) >= colours || transparent) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            const qsizetype entry = palette + static_cast<qsizetype>(index) * 4;  // blue, green, red, unused
            line[x] = qRgb(static_cast<std::uint8_t>(data[entry + 2]), static_cast<std::uint8_t>(data[entry + 1]),
                           static_cast<std::uint8_t>(data[entry]));
        }
    }
    return image;
}

}  // namespace gearspan::ui
