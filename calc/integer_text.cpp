#include <gearspan/number_text.h>

#include <gearspan/errors.h>

#include <charconv>

namespace gearspan {

namespace {

[[noreturn]] void RejectIntegerText(std::string_view text)
{
    std::string message = "'";
    message.append(text);
    message.append("' 不是一个有效的整形值");
    throw EConvertError(std::move(message), text, 1);
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

std::int32_t ParseIntegerText(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    if (i == n)
        RejectIntegerText(text);

    const bool hexPrefix = text[i] == '$' || text[i] == 'x' || text[i] == 'X';
    const bool zeroXPrefix = text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X');
    if (hexPrefix || zeroXPrefix) {
        i += zeroXPrefix ? 2 : 1;
        if (i == n)
            RejectIntegerText(text);
        std::uint32_t bits = 0;
        int significantDigits = 0;
        for (; i < n; ++i) {
            const int digit = HexDigitValue(text[i]);
            if (digit < 0)
                RejectIntegerText(text);
            if (significantDigits > 0 || digit != 0)
                ++significantDigits;
            if (significantDigits > 8)
                RejectIntegerText(text);
            bits = (bits << 4) | static_cast<std::uint32_t>(digit);
        }
        return static_cast<std::int32_t>(bits);
    }

    bool negative = false;
    if (text[i] == '-' || text[i] == '+') {
        negative = text[i] == '-';
        ++i;
    }
    if (i == n)
        RejectIntegerText(text);
    // Magnitudes are capped just above the largest accepted one, so that any
    // number of digits is read without wrapping.
    constexpr std::uint64_t Limit = 2147483648u;
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        if (!IsDecimalDigit(text[i]))
            RejectIntegerText(text);
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (magnitude > Limit)
            magnitude = Limit + 1;
    }
    if (magnitude > (negative ? Limit : Limit - 1))
        RejectIntegerText(text);
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                    : static_cast<std::int32_t>(magnitude);
}

std::string FormatIntegerText(std::int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace gearspan
