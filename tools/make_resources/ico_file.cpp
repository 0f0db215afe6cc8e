#include "ico_file.h"

#include <fstream>
#include <stdexcept>

namespace gearspan::resources {
namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Bitmap rows are padded to whole 32-bit words.
std::size_t RowBytes(int width, int bitsPerPixel)
{
    return static_cast<std::size_t>((width * bitsPerPixel + 31) / 32 * 4);
}

}  // namespace

void WriteIco16(const IndexedIcon& icon, const std::string& path)
{
    const int n = icon.size;
    const auto pixels = static_cast<std::size_t>(n) * n;
    if (n <= 0 || n > 256 || icon.index.size() != pixels || icon.transparent.size() != pixels) {
        throw std::runtime_error("icon buffers do not match its size");
    }
    const std::size_t colourRow = RowBytes(n, 4), maskRow = RowBytes(n, 1);
    const std::size_t imageBytes = 40 + 16 * 4 + (colourRow + maskRow) * n;

    std::vector<std::uint8_t> out;
    // Icon directory: reserved, type 1 (icon), one image.
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, 1);
    // Directory entry (256 is written as 0).
    out.push_back(static_cast<std::uint8_t>(n & 0xFF));
    out.push_back(static_cast<std::uint8_t>(n & 0xFF));
    out.push_back(16);  // colours
    out.push_back(0);
    Put16(out, 1);  // planes
    Put16(out, 4);  // bits per pixel
    Put32(out, static_cast<std::uint32_t>(imageBytes));
    Put32(out, 6 + 16);  // the image follows the directory

    // BITMAPINFOHEADER; the height counts the colour bitmap and the mask.
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(n));
    Put32(out, static_cast<std::uint32_t>(2 * n));
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);  // uncompressed
    Put32(out, static_cast<std::uint32_t>((colourRow + maskRow) * n));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 16);  // colours used
    Put32(out, 0);
    for (const PaletteColour& c : kStandardPalette) {
        out.insert(out.end(), {c.blue, c.green, c.red, 0});
    }
    // Colour bitmap, bottom row first, two pixels a byte, high nibble first.
    // Masked pixels are black, so that the AND/XOR pair leaves the screen as is.
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(colourRow, 0);
        for (int x = 0; x < n; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * n + x;
            const std::uint8_t v = icon.transparent[i] ? 0 : (icon.index[i] & 0x0F);
            row[x / 2] |= (x % 2 == 0) ? static_cast<std::uint8_t>(v << 4) : v;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    // AND mask, bottom row first: a set bit keeps the background.
    for (int y = n - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < n; ++x) {
            if (icon.transparent[static_cast<std::size_t>(y) * n + x]) {
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }

    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace gearspan::resources
