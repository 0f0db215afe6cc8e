#include <gearspan/error_text.h>

#include <cstddef>

namespace gearspan {

namespace {

bool IsContinuationByte(unsigned char b) { return (b & 0xC0) == 0x80; }

// Index of the first byte of the last character: steps back over at most
// three UTF-8 continuation bytes (a character has at most four bytes).
std::size_t LastCharacterStart(std::string_view text)
{
    std::size_t i = text.size() - 1;
    for (int steps = 0; steps < 3 && i > 0 && IsContinuationByte(static_cast<unsigned char>(text[i])); ++steps)
        --i;
    return i;
}

}  // namespace

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    if (!message.empty() && static_cast<unsigned char>(message[LastCharacterStart(message)]) > 0x2E)
        text.push_back('.');
    return text;
}

}  // namespace gearspan
