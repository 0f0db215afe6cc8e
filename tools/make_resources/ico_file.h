// Writes a 16-colour icon file: one BMP-in-ICO image, 4 bits per pixel with
// the standard 16-colour palette, and a 1-bit AND (transparency) mask.
// Written here by hand because Qt's icon writer turns every image into
// 32 bits per pixel, even an indexed 16-colour one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gearspan::resources {

struct PaletteColour {
    std::uint8_t red, green, blue;
};

// The standard 16-colour palette, in its customary index order.
inline constexpr std::array<PaletteColour, 16> kStandardPalette{{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

enum PaletteIndex : std::uint8_t {
    kBlack = 0,
    kMaroon,
    kGreen,
    kOlive,
    kNavy,
    kPurple,
    kTeal,
    kSilver,
    kGray,
    kRed,
    kLime,
    kYellow,
    kBlue,
    kFuchsia,
    kAqua,
    kWhite,
};

struct IndexedIcon {
    int size = 32;                    // width = height
    std::vector<std::uint8_t> index;  // size * size palette indices, rows top down
    std::vector<bool> transparent;    // size * size, true where the mask hides the pixel
};

// Throws std::runtime_error when the file cannot be written.
void WriteIco16(const IndexedIcon& icon, const std::string& path);

}  // namespace gearspan::resources
