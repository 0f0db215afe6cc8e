// The final "." of an error box text.
#include <gearspan/error_text.h>

#include <gtest/gtest.h>

#include <string>

namespace gearspan {
namespace {

TEST(ErrorBoxText, AppendsAFullStopOnlyAfterACharacterAboveIt)
{
    const struct {
        std::string message;
        std::string text;
    } cases[] = {
        {"", ""},
        {"Done.", "Done."},
        {"(see above)", "(see above)"},  // ")" sorts below "."
        {"a,", "a,"},
        {"trailing ", "trailing "},
        {"x-", "x-"},   // "-" is 0x2D, just below
        {"a/", "a/."},  // "/" is 0x2F, just above
        {"code 7", "code 7."},
        {"abc", "abc."},
        {"浮点指针溢出", "浮点指针溢出."},  // the last character is judged whole
        {"'' 不是一个有效的整形值", "'' 不是一个有效的整形值."},
        {"line\n", "line\n"},  // no line break is added or removed
        {"ends in \xF0\x9F\x98\x80", "ends in \xF0\x9F\x98\x80."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorBoxText(c.message), c.text) << c.message;
}

}  // namespace
}  // namespace gearspan
