// Reads the headers of the stored pictures into short summaries, so that a
// test can state in one line what a file must be.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gearspan::test {

using Bytes = std::vector<std::uint8_t>;

// For a JPEG stream, e.g. "JFIF SOF0 8-bit 800x600 YCbCr 2x2,1x1,1x1 EOI":
// whether the first segment is a JFIF APP0, the frame marker, sample
// precision, size, the components' sampling factors, and whether the stream
// ends with EOI. Describes the first fault instead when the markers are broken.
std::string DescribeJpeg(const Bytes& bytes);

// For an icon file, e.g. "1 image 32x32 4bpp standard-palette mask 128 bytes":
// the image count, the first image's size and depth, whether its palette is
// the standard 16-colour one, and the size of its AND mask.
std::string DescribeIco(const Bytes& bytes);

// The AND mask bit (true: transparent) of pixel (x, y), y counted from the
// top, of the first image of a 4-bpp 32 x 32 icon.
bool IcoPixelTransparent(const Bytes& bytes, int x, int y);

}  // namespace gearspan::test
