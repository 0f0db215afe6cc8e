// The text of the error box that reports an error of the calculation.
#pragma once

#include <string>
#include <string_view>

namespace gearspan {

// The message with a final "." appended when the message is not empty and
// its last character, taken whole when it is a multi-byte UTF-8 character,
// has a first byte above "." (0x2E). A message ending in ".", ")", "," or a
// space is therefore left as it is; one ending in a digit, a letter or a
// Chinese character gets the ".". Nothing else is changed.
// Example: "浮点指针溢出" gives "浮点指针溢出.", "abc" "abc.", "x (1)" and ""
// stay as they are.
std::string ErrorBoxText(std::string_view message);

}  // namespace gearspan
