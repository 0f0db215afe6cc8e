// ParseFloatText on arbitrary bytes, with either decimal mark (chosen by the
// first byte), against a reading written independently here from the rules
// of the float grammar: the same texts are accepted, with bit for bit the
// same 80-bit value; rejected texts raise EConvertError with the exact
// message and nothing else is ever raised.
#include "fuzz_check.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

using gearspan::fuzz::Quoted;

// The 80-bit values nearest to the powers of ten, as the C library reads
// them (correctly rounded).
struct PowersOfTen {
    long double small[32];   // 10^i
    long double medium[16];  // 10^(32·q)
    long double large[10];   // 10^(512·r)
    PowersOfTen()
    {
        const auto power = [](int exponent) {
            char text[16];
            std::snprintf(text, sizeof text, "1e%d", exponent);
            return std::strtold(text, nullptr);
        };
        for (int i = 0; i < 32; ++i)
            small[i] = power(i);
        for (int q = 0; q < 16; ++q)
            medium[q] = power(32 * q);
        for (int r = 0; r < 10; ++r)
            large[r] = power(512 * r);
    }
};

const PowersOfTen& Powers()
{
    static const PowersOfTen powers;
    return powers;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [spaces][sign]digits[mark digits][E[sign]digits][spaces], digits
// accumulated as A·10 + d in 80 bits, scaled in three rounded steps; a
// magnitude beyond the 80-bit range at any step makes the text invalid.
std::optional<long double> ExpectedValue(std::string_view text, char mark)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto at = [&](std::size_t k) { return k < n ? text[k] : '\0'; };
    while (at(i) == ' ')
        ++i;
    const bool negative = at(i) == '-';
    if (at(i) == '-' || at(i) == '+')
        ++i;

    volatile long double A = 0;  // volatile: every step rounded to 80 bits
    bool mantissa = false;
    long fractionDigits = 0;
    for (; IsDigit(at(i)); ++i, mantissa = true)
        A = A * 10 + (at(i) - '0');
    if (i < n && at(i) == mark) {
        mantissa = true;
        for (++i; IsDigit(at(i)); ++i, ++fractionDigits)
            A = A * 10 + (at(i) - '0');
    }
    if (!mantissa)
        return std::nullopt;

    long exponent = 0;
    if (at(i) == 'E' || at(i) == 'e') {
        ++i;
        const bool exponentNegative = at(i) == '-';
        if (at(i) == '-' || at(i) == '+')
            ++i;
        while (IsDigit(at(i)) && exponent < 500)
            exponent = exponent * 10 + (at(i++) - '0');
        if (exponentNegative)
            exponent = -exponent;
    }
    while (at(i) == ' ')
        ++i;
    if (i != n)
        return std::nullopt;
    if (std::isinf(A))
        return std::nullopt;

    const long scale = exponent - fractionDigits;
    volatile long double value = A;
    if (scale <= -5120) {
        value = 0;
    } else if (scale != 0) {
        const long magnitude = scale < 0 ? -scale : scale;
        const auto step = [&](long double power) { value = scale > 0 ? value * power : value / power; };
        step(Powers().small[magnitude % 32]);
        if (const long q = (magnitude / 32) % 16; q != 0)
            step(Powers().medium[q]);
        if (const long r = magnitude / 512; r != 0)
            step(Powers().large[r]);
    }
    if (std::isinf(value))
        return std::nullopt;
    return negative ? -value : value;
}

// The 80-bit encoding of a value, for a bit-for-bit comparison.
struct Bits {
    bool negative;
    std::uint16_t exponent;
    std::uint64_t significand;
    bool operator==(const Bits&) const = default;
};

Bits BitsOf(long double v)
{
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    Bits b{};
    std::memcpy(&b.significand, bytes, 8);
    std::uint16_t top = 0;
    std::memcpy(&top, bytes + 8, 2);
    b.negative = (top & 0x8000u) != 0;
    b.exponent = static_cast<std::uint16_t>(top & 0x7FFFu);
    return b;
}

Bits BitsOf(gearspan::Extended v) { return {v.SignBit(), v.BiasedExponent(), v.Significand()}; }

std::string Describe(const Bits& b)
{
    char text[64];
    std::snprintf(text, sizeof text, "%c %04X %016llX", b.negative ? '-' : '+', b.exponent,
                  static_cast<unsigned long long>(b.significand));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gearspan::ResetFloatingPointUnit();
    Powers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char mark = gearspan::fuzz::DecimalMarkFromByte(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::optional<long double> expected = ExpectedValue(text, mark);
    const auto context = [&] { return Quoted(text) + " with mark '" + mark + "'"; };

    std::optional<gearspan::Extended> actual;
    try {
        actual = gearspan::ParseFloatText(text, gearspan::NumberFormat{mark});
    } catch (const gearspan::EConvertError& e) {
        const std::string message = "'" + std::string(text) + "' is 不是一个有效的浮点值";
        FUZZ_REQUIRE(e.Message() == message, "message " + Quoted(e.Message()) + " for " + context());
    } catch (...) {
        gearspan::fuzz::Fail("only EConvertError is raised", "other exception for " + context());
    }
    gearspan::fuzz::RequireCalculationMode("ParseFloatText");

    FUZZ_REQUIRE(actual.has_value() == expected.has_value(),
                 context() + (expected ? " is a number text but was rejected" : " was accepted"));
    if (!actual)
        return 0;
    FUZZ_REQUIRE(actual->IsFinite(), context() + " gave a value that is not finite");
    FUZZ_REQUIRE(BitsOf(*actual) == BitsOf(*expected),
                 context() + " read as " + Describe(BitsOf(*actual)) + ", expected " + Describe(BitsOf(*expected)));
    return 0;
}
