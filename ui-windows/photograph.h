// The window's photograph: a JPEG stream stored as a resource of the
// program, decoded once with the Windows Imaging Component at its natural
// size into a bitmap that painting copies from.
#pragma once

#include <windows.h>

namespace gearspan::win {

class TPhotograph {
public:
    TPhotograph() = default;
    ~TPhotograph();
    TPhotograph(const TPhotograph&) = delete;
    TPhotograph& operator=(const TPhotograph&) = delete;

    // Draws the photograph's top-left part at (left, top), clipped to
    // width × height, unscaled; the rest of the rectangle, if the photograph
    // is smaller or missing, in the window colour. Decodes on first use.
    void Draw(HDC dc, int left, int top, int width, int height);

private:
    void Decode();

    bool decoded_ = false;
    HBITMAP bitmap_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace gearspan::win
