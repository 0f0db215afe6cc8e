// Texts written into the error field of a batch row: a bad field quoted
// only by its beginning, and control characters made visible so that a row
// never breaks.
#pragma once

#include <gearspan/errors.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace gearspan::cli {

// At most this many bytes of a bad input text are quoted in an error text.
inline constexpr std::size_t QuotedTextLimit = 64;

// The error's message with the text it rejects, where the message quotes
// one longer than QuotedTextLimit, cut to its first QuotedTextLimit bytes,
// never inside a UTF-8 character, followed by "…".
std::string ShortenedMessage(const Exception& e);

// The part of a long text that is kept when it is quoted.
std::string_view QuotedPrefix(std::string_view text);

// Appends `text` to `out` with each control character (bytes 0x00 to 0x1F
// and 0x7F) written as \xHH, two upper-case hexadecimal digits.
void AppendEscaped(std::string& out, std::string_view text);

}  // namespace gearspan::cli
