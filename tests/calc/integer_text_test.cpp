// Reading and writing integers.
#include "test_support.h"

namespace gearspan::testing {
namespace {

TEST(ParseIntegerText, AcceptedTexts)
{
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Decimal texts must fit the signed range, but hexadecimal ones may fill all 32 bits and are
    // taken as a bit pattern, so "$FFFFFFFF" is -1 and "$80000000" the minimum. Leading zeros do
    // not count towards the length.
    const Case cases[] = {
        {"7", 7},
        {"   7", 7},
        {"007", 7},
        {"0", 0},
        {"-0", 0},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"00000000000000000000042", 42},
        {"$1F", 31},
        {"x1F", 31},
        {"X1f", 31},
        {"0x1F", 31},
        {"0X1F", 31},
        {"$000000001F", 31},
        {"$7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"  0x10", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value, ParseIntegerText(c.text));
    }
}

TEST(ParseIntegerText, RejectedTextsNameThemselvesInTheMessage)
{
    // Blanks are accepted in front but not behind, and a tab is not a blank. A sign cannot be
    // combined with a hexadecimal prefix, and a prefix needs at least one digit.
    const char* texts[] = {
        "",
        "   ",
        "7 ",
        "- 7",
        "--7",
        "+-7",
        "1.0",
        "1e3",
        "12a",
        "2147483648",
        "-2147483649",
        "99999999999999999999",
        "$100000000",
        "-$1F",
        "+0x10",
        "$",
        "x",
        "0x",
        "\t7",
        "7\n",
        "１２",
        "12\xE4\xB8\x80",
        "0x1G",
        "$-1",
        "-",
        "+",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        try {
            ParseIntegerText(text);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string("'") + text + "' 不是一个有效的整形值", e.Message());
        }
    }
}

TEST(FormatIntegerText, DecimalDigitsWithMinusOnly)
{
    EXPECT_EQ("0", FormatIntegerText(0));
    EXPECT_EQ("12", FormatIntegerText(12));
    EXPECT_EQ("-5", FormatIntegerText(-5));
    // The minimum has no positive counterpart in 32 bits, so writing it by negating first would
    // overflow.
    EXPECT_EQ("-2147483648", FormatIntegerText(INT32_MIN));
    EXPECT_EQ("2147483647", FormatIntegerText(INT32_MAX));
}

}  // namespace
}  // namespace gearspan::testing
