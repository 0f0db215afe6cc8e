/*
 * Keeps the error column of a row short and on one line by cutting quoted input and escaping
 * control bytes.
 */
#include "batch_field_text.h"

namespace gearspan::cli {

std::string_view QuotedPrefix(std::string_view text)
{
    if (text.size() <= QuotedTextLimit)
        return text;
    // Back off over UTF-8 continuation bytes so that no character is split.
    std::size_t length = QuotedTextLimit;
    // The byte at the cut is the first one dropped; if it is a continuation byte, the cut would
    // split a character. Three steps suffice because a UTF-8 character has at most three such
    // bytes, so the prefix keeps 61 to 64 bytes even of malformed text.
    for (int stepsBack = 0; stepsBack < 3 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80; ++stepsBack)
        --length;
    return text.substr(0, length);
}

std::string ShortenedMessage(const Exception& e)
{
    const std::string& text = e.OffendingText();
    const std::size_t at = e.OffendingTextPosition();
    if (at == std::string::npos || text.size() <= QuotedTextLimit)
        return e.Message();
    // Relies on the whole offending text standing in the message at this position: the tail
    // resumes after its full length, not after the shortened prefix.
    std::string message = e.Message().substr(0, at);
    message.append(QuotedPrefix(text));
    message.append("\xE2\x80\xA6");  // …
    message.append(e.Message(), at + text.size());
    return message;
}

void AppendEscaped(std::string& out, std::string_view text)
{
    static constexpr char HexDigits[] = "0123456789ABCDEF";
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte != 0x7F)
            continue;
        out.append(text, plainFrom, i - plainFrom);
        const char escape[] = {'\\', 'x', HexDigits[byte >> 4], HexDigits[byte & 0xF]};
        out.append(escape, sizeof escape);
        plainFrom = i + 1;
    }
    out.append(text, plainFrom, text.size() - plainFrom);
}

}  // namespace gearspan::cli
