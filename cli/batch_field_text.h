// Texts written into the error field of a batch row: a bad field quoted
// only by its beginning, and control characters made visible so that a row
// never breaks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gearspan::cli {

// At most this many bytes of a bad input text are quoted in an error text.
inline constexpr std::size_t QuotedTextLimit = 64;

// The message with a quoted text longer than QuotedTextLimit (an input text
// that begins the message between apostrophes, as the number readers quote
// them) cut to its first QuotedTextLimit bytes, never inside a UTF-8
// character, followed by "…". `texts` are the candidates that may be quoted.
template <class Texts>
std::string ShortenQuotedText(std::string message, const Texts& texts);

// The part of a long text that is kept when it is quoted.
std::string_view QuotedPrefix(std::string_view text);

// Appends `text` to `out` with each control character (bytes 0x00 to 0x1F
// and 0x7F) written as \xHH, two upper-case hexadecimal digits.
void AppendEscaped(std::string& out, std::string_view text);

template <class Texts>
std::string ShortenQuotedText(std::string message, const Texts& texts)
{
    for (const std::string_view text : texts) {
        if (text.size() <= QuotedTextLimit || message.size() < text.size() + 2)
            continue;
        if (message[0] == '\'' && message.compare(1, text.size(), text) == 0 && message[text.size() + 1] == '\'') {
            const std::string_view prefix = QuotedPrefix(text);
            return '\'' + std::string(prefix) + "\xE2\x80\xA6" + message.substr(text.size() + 1);
        }
    }
    return message;
}

}  // namespace gearspan::cli
