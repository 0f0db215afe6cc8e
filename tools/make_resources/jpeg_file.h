// Writes an RGB picture as a baseline JFIF file with Qt's JPEG writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gearspan::resources {

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows top to bottom
};

// Baseline (sequential, Huffman) JPEG, 8 bits per sample, YCbCr with the
// chroma halved in both directions (4:2:0), a JFIF header stating
// `dotsPerInch`. Throws std::runtime_error when the file cannot be written.
void WriteBaselineJpeg(const RgbPicture& picture, int quality, int dotsPerInch, const std::string& path);

}  // namespace gearspan::resources
