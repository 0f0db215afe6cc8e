// Shared by the fuzz targets: reporting a broken property, the decimal mark
// taken from an input byte, and the check of the floating-point mode.
#pragma once

#include "arithmetic/arithmetic_faults.h"
#include "arithmetic/extended.h"
#include "arithmetic/float_text.h"

#include <gearspan/gearspan.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace gearspan::fuzz {

// Prints the broken property and aborts: libFuzzer then keeps the input as a
// crash artifact.
[[noreturn]] inline void Fail(const char* property, const std::string& detail)
{
    std::fprintf(stderr, "\n*** property broken: %s\n*** %s\n", property, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

// The detail is built only when the property is broken.
#define FUZZ_REQUIRE(condition, detail)                   \
    do {                                                  \
        if (!(condition))                                 \
            ::gearspan::fuzz::Fail(#condition, (detail)); \
    } while (false)

// The two decimal marks met in practice, chosen by bit 1 of a byte, so that
// the bytes '.' and ',' themselves choose '.' and ','.
inline char DecimalMarkFromByte(std::uint8_t byte) { return (byte & 0x02) != 0 ? '.' : ','; }

// Texts printed with their bytes escaped, for readable failure reports.
inline std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out.push_back(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out.append(escaped);
        }
    }
    out.push_back('"');
    return out;
}

// Every conversion and every request, failed or not, must leave the unit in
// the calculation's mode.
inline void RequireCalculationMode(const char* after)
{
    const std::uint16_t word = CurrentControlWord();
    if (word != LoadedControlWord) {
        char detail[96];
        std::snprintf(detail, sizeof detail, "control word %04X after %s, expected %04X", word, after,
                      LoadedControlWord);
        Fail("CurrentControlWord() == LoadedControlWord", detail);
    }
}

}  // namespace gearspan::fuzz
