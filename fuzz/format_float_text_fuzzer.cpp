// FormatFloatText on arbitrary bit patterns: after the mark byte, 8 bytes are
// a double (what the request formats), 10 bytes an 80-bit value of any
// encoding (what a direct caller may pass). The text never fails, follows
// the layout rules (fixed form exactly for magnitudes in [0.0001, 10^15),
// at most 15 significant digits, no trailing zeros, no '+'), and reads back
// with the same mark to within the 15-digit rounding of the value.
#include "fuzz_check.h"

#include <cmath>
#include <cstring>

namespace {

using gearspan::Extended;
using gearspan::fuzz::Quoted;

// Largest relative distance between a value and its text read back: the
// 15-digit cut of the 18-digit rounding (5·10^-15 + 5·10^-18 of the
// magnitude, taking the value at the bottom of its decade), plus at most
// six 80-bit roundings in the reading (three powers of ten, three products).
constexpr long double ReadBackBound = 5e-15L + 5e-18L + 6 * 0x1p-64L;

long double ToLongDouble(Extended v)
{
    long double out;
    unsigned char bytes[sizeof out] = {};
    const std::uint64_t significand = v.Significand();
    const std::uint16_t top = static_cast<std::uint16_t>((v.SignBit() ? 0x8000u : 0u) | v.BiasedExponent());
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &top, 2);
    std::memcpy(&out, bytes, sizeof out);
    return out;
}

// Checks the text of a finite non-zero value against the layout rules.
void RequireLayout(const std::string& text, char mark, const std::string& context)
{
    std::string_view rest = text;
    if (rest.starts_with('-'))
        rest.remove_prefix(1);
    const std::size_t e = rest.find('E');
    const std::string_view mantissa = rest.substr(0, e);
    const std::size_t markAt = mantissa.find(mark);
    const std::string_view whole = mantissa.substr(0, markAt);
    const std::string_view fraction =
        markAt == std::string_view::npos ? std::string_view{} : mantissa.substr(markAt + 1);

    FUZZ_REQUIRE(!whole.empty() && whole.find_first_not_of("0123456789") == std::string_view::npos,
                 context + ": integer part of " + Quoted(text));
    FUZZ_REQUIRE(markAt == std::string_view::npos ||
                     (!fraction.empty() && fraction.find_first_not_of("0123456789") == std::string_view::npos &&
                      fraction.back() != '0'),
                 context + ": fraction of " + Quoted(text));
    FUZZ_REQUIRE(whole == "0" || whole[0] != '0', context + ": leading zero in " + Quoted(text));

    std::string significant(whole);
    significant.append(fraction);
    significant.erase(0, significant.find_first_not_of('0'));
    FUZZ_REQUIRE(!significant.empty() && significant.size() <= 15, context + ": significant digits of " + Quoted(text));

    if (e != std::string_view::npos) {
        // Scientific: d[mark ddd]E[-]x, for magnitudes outside [0.0001, 10^15).
        const std::string_view power = rest.substr(e + 1);
        const std::string_view digits = power.starts_with('-') ? power.substr(1) : power;
        FUZZ_REQUIRE(whole.size() == 1 && whole[0] != '0', context + ": scientific mantissa " + Quoted(text));
        FUZZ_REQUIRE(!digits.empty() && digits[0] != '0' &&
                         digits.find_first_not_of("0123456789") == std::string_view::npos,
                     context + ": power of ten in " + Quoted(text));
        const int exponent = std::atoi(std::string(power).c_str());
        FUZZ_REQUIRE(exponent >= 15 || exponent <= -5, context + ": scientific form for " + Quoted(text));
    } else {
        // Fixed: at most 15 integer digits, at most three zeros after the
        // mark before the first significant one.
        FUZZ_REQUIRE(whole.size() <= 15, context + ": fixed form for " + Quoted(text));
        FUZZ_REQUIRE(whole != "0" || fraction.find_first_not_of('0') <= 3,
                     context + ": fixed form for " + Quoted(text));
    }
}

void CheckValue(Extended value, char mark, const std::string& context)
{
    const gearspan::NumberFormat format{mark};
    const std::string text = gearspan::FormatFloatText(value, format);
    gearspan::fuzz::RequireCalculationMode("FormatFloatText");

    const bool normal =
        value.IsFinite() && !value.IsZero() && value.BiasedExponent() != 0 && (value.Significand() >> 63) != 0;
    if (value.IsNaN()) {
        FUZZ_REQUIRE(text == "NAN", context + " gave " + Quoted(text));
        return;
    }
    if (value.IsInfinite()) {
        FUZZ_REQUIRE(text == (value.SignBit() ? "-INF" : "INF"), context + " gave " + Quoted(text));
        return;
    }
    if (!normal) {
        // Zeros and subnormals (exponent field 0).
        FUZZ_REQUIRE(text == "0", context + " gave " + Quoted(text));
        return;
    }

    RequireLayout(text, mark, context);
    FUZZ_REQUIRE(value.SignBit() == text.starts_with('-'), context + ": sign of " + Quoted(text));

    Extended back;
    try {
        back = gearspan::ParseFloatText(text, format);
    } catch (const gearspan::Exception& error) {
        gearspan::fuzz::Fail("the text reads back", context + ": " + Quoted(text) + " raised " + error.Message());
    }
    const long double original = ToLongDouble(value);
    const long double relative = std::fabs((ToLongDouble(back) - original) / original);
    FUZZ_REQUIRE(relative <= ReadBackBound, context + ": " + Quoted(text) + " reads back with relative error " +
                                                std::to_string(static_cast<double>(relative)));

    // The other mark changes nothing but the mark; the negated value only
    // adds or removes the leading '-'.
    const char otherMark = mark == '.' ? ',' : '.';
    std::string swapped = gearspan::FormatFloatText(value, gearspan::NumberFormat{otherMark});
    for (char& c : swapped)
        if (c == otherMark)
            c = mark;
    FUZZ_REQUIRE(swapped == text, context + ": " + Quoted(text) + " with the other mark");
    const std::string negated = gearspan::FormatFloatText(-value, format);
    FUZZ_REQUIRE(value.SignBit() ? "-" + negated == text : negated == "-" + text,
                 context + ": " + Quoted(text) + " negated gives " + Quoted(negated));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gearspan::ResetFloatingPointUnit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size != 9 && size != 11)
        return -1;  // not kept in the corpus
    const char mark = gearspan::fuzz::DecimalMarkFromByte(data[0]);
    char hex[40];
    if (size == 9) {
        double d;
        std::memcpy(&d, data + 1, 8);
        std::uint64_t bits;
        std::memcpy(&bits, &d, 8);
        std::snprintf(hex, sizeof hex, "double %016llX", static_cast<unsigned long long>(bits));
        CheckValue(Extended(d), mark, hex);
    } else {
        std::uint64_t significand;
        std::uint16_t top;
        std::memcpy(&significand, data + 1, 8);
        std::memcpy(&top, data + 9, 2);
        std::snprintf(hex, sizeof hex, "80-bit %04X %016llX", top, static_cast<unsigned long long>(significand));
        CheckValue(Extended::FromParts((top & 0x8000u) != 0, static_cast<std::uint16_t>(top & 0x7FFFu), significand),
                   mark, hex);
    }
    return 0;
}
