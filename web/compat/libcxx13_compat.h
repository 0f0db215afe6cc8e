// The C++20 pieces that the C++ library of Debian's emscripten (libc++ 13)
// lacks and the calculation uses: std::bit_cast, and std::to_chars for
// doubles in scientific form. Forced into every WebAssembly compile unit.
// musl's printf and strtod convert exactly, so the digits are the same as
// the standard functions give.
#pragma once

#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept { return __builtin_bit_cast(To, from); }

namespace gearspan_compat {
inline to_chars_result CopyOut(char* first, char* last, const char* text, int length)
{
    if (length < 0 || length > last - first)
        return {last, errc::value_too_large};
    memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc{}};
}
}  // namespace gearspan_compat

// Scientific form with `precision` digits after the point, correctly rounded.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format, int precision)
{
    char text[400];
    const int length = snprintf(text, sizeof text, "%.*e", precision, value);
    return gearspan_compat::CopyOut(first, last, text, length);
}

// The shortest scientific form that reads back as the same double: for each
// length the correctly rounded digits, the first that round-trip.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format)
{
    char text[64];
    int length = 0;
    for (int precision = 0; precision <= 16; ++precision) {
        length = snprintf(text, sizeof text, "%.*e", precision, value);
        if (strtod(text, nullptr) == value)
            break;
    }
    return gearspan_compat::CopyOut(first, last, text, length);
}

}  // namespace std
#endif
