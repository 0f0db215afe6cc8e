// ParseIntegerText on arbitrary bytes, against a reading of the integer
// grammar written independently here: same acceptance, same value, the
// exact message on rejection, and FormatIntegerText reads back unchanged.
#include "fuzz_check.h"

#include <optional>

namespace {

using gearspan::fuzz::Quoted;

// Letters count only in base 16, so a decimal text such as 12A is rejected.
bool IsDigitOfBase(char c, int base)
{
    if (c >= '0' && c <= '9')
        return true;
    return base == 16 && ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'));
}

// The character must already have passed IsDigitOfBase. Setting bit 0x20 turns a capital into its
// small letter, so F becomes f and gives 5 + 10 = 15.
unsigned DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    return static_cast<unsigned>((c | 0x20) - 'a' + 10);
}

// Spaces, then [sign] decimal digits, or a hexadecimal prefix and at most
// eight significant hexadecimal digits; nothing after.
std::optional<std::int32_t> ExpectedValue(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    // Empty and all-space texts stop here, which also makes reading rest[0] below valid.
    if (start == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = text.substr(start);

    int base = 10;
    bool negative = false;
    // The two-character prefix is tested first, or 0x1F would be read as decimal and fail at the
    // x. A sign and a prefix exclude each other: in -$10 the $ remains as a bad digit.
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        rest.remove_prefix(2);
    } else if (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X') {
        base = 16;
        rest.remove_prefix(1);
    } else if (rest[0] == '-' || rest[0] == '+') {
        negative = rest[0] == '-';
        rest.remove_prefix(1);
    }
    // A lone sign or prefix has no digits and is rejected.
    if (rest.empty())
        return std::nullopt;
    for (const char c : rest)
        if (!IsDigitOfBase(c, base))
            return std::nullopt;

    // Leading zeros do not count towards the length limit, and a text of zeros alone leaves
    // nothing significant and yields 0.
    const std::size_t firstSignificant = rest.find_first_not_of('0');
    const std::string_view significant =
        firstSignificant == std::string_view::npos ? std::string_view{} : rest.substr(firstSignificant);
    // The limit also keeps the sum below from overflowing: ten decimal digits reach at most
    // 9999999999, far inside 64 bits.
    if (significant.size() > (base == 16 ? 8u : 10u))
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (const char c : significant)
        magnitude = magnitude * static_cast<unsigned>(base) + DigitValue(c);

    // Hexadecimal digits give the 32-bit pattern itself, so $FFFFFFFF is -1 and $80000000 is
    // -2147483648.
    if (base == 16)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    if (magnitude > (negative ? 2147483648u : 2147483647u))
        return std::nullopt;
    // Negating in 64 bits lets -2147483648 through, whose magnitude does not fit a positive 32-bit
    // integer.
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gearspan::ResetFloatingPointUnit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = ExpectedValue(text);

    // It stays empty when EConvertError is caught, so rejection can be compared with expected.
    std::optional<std::int32_t> actual;
    try {
        actual = gearspan::ParseIntegerText(text);
    } catch (const gearspan::EConvertError& e) {
        const std::string message = "'" + std::string(text) + "' 不是一个有效的整形值";
        FUZZ_REQUIRE(e.Message() == message, "message " + Quoted(e.Message()) + " for " + Quoted(text));
    } catch (...) {
        gearspan::fuzz::Fail("only EConvertError is raised", "other exception for " + Quoted(text));
    }
    gearspan::fuzz::RequireCalculationMode("ParseIntegerText");

    // Once both agree on acceptance, a filled actual guarantees a filled expected, so both can be
    // dereferenced below.
    FUZZ_REQUIRE(actual.has_value() == expected.has_value(),
                 Quoted(text) + (expected ? " is an integer text but was rejected" : " was accepted"));
    if (!actual)
        return 0;
    FUZZ_REQUIRE(*actual == *expected,
                 Quoted(text) + " read as " + std::to_string(*actual) + ", expected " + std::to_string(*expected));

    const std::string formatted = gearspan::FormatIntegerText(*actual);
    FUZZ_REQUIRE(formatted == std::to_string(*actual), std::to_string(*actual) + " formatted as " + Quoted(formatted));
    // The round trip compares values, not texts: $FFFFFFFF is formatted as -1, which must read
    // back as -1.
    FUZZ_REQUIRE(gearspan::ParseIntegerText(formatted) == *actual,
                 std::to_string(*actual) + " formatted as " + Quoted(formatted) + " does not read back");
    return 0;
}
