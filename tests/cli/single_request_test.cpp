// gearspan-cli with eight texts on the command line.
#include "cli_process.h"
#include "gear_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gearspan::testing {
namespace {

using Texts = std::vector<std::string>;

const Texts Spur = Arguments(SpurGear);  // 30 3 20 0 0.05 0 -0.1 -0.2
const std::string SpurResults = ResultLines(SpurGear);

Texts With(Texts texts, std::size_t index, std::string text)
{
    texts[index] = std::move(text);
    return texts;
}

struct RequestCase {
    const char* name;
    Texts texts;
    std::string out;
    std::string err;
    int status;
};

void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class SingleRequest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(SingleRequest, PrintsResultsThenTheErrorBoxText)
{
    const RequestCase& c = GetParam();
    const CliRun run = RunCli(c.texts);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingleRequest,
    ::testing::Values(
        RequestCase{"Spur", Spur, SpurResults, "", 0},
        RequestCase{"Helical", Arguments(HelicalGear), ResultLines(HelicalGear), "", 0},
        RequestCase{"NegativeShift", Arguments(NegativeShiftGear), ResultLines(NegativeShiftGear), "", 0},
        // Results before a fault stay; the fault message gets its ".".
        RequestCase{"PartialThenInvalidOp", With(Spur, 6, "1e19"), "32.2579\n4\n", "无效的浮点值指针操作.\n", 1},
        RequestCase{"PartialThenInvalidOpAtLower", With(Spur, 7, "1e19"), "32.2579\n4\n-0.1063\n",
                    "无效的浮点值指针操作.\n", 1},
        RequestCase{"OverflowBeforeLaterBadText", With(With(Spur, 1, "1e400"), 2, "x"), "", "浮点指针溢出.\n", 1},
        RequestCase{"ZeroDivide", With(With(Spur, 0, "0"), 5, "0.5"), "", "浮点指针被 0 除.\n", 1},
        RequestCase{"EmptyTeethCount", With(Spur, 0, ""), "", "'' 不是一个有效的整形值.\n", 1},
        RequestCase{"BadModule", With(Spur, 1, "abc"), "", "'abc' is 不是一个有效的浮点值.\n", 1},
        // Texts reach the conversion untouched: a trailing blank is not trimmed.
        RequestCase{"TrailingBlankKept", With(Spur, 0, "30 "), "", "'30 ' 不是一个有效的整形值.\n", 1},
        RequestCase{"LeadingBlanksAccepted", With(Spur, 0, "  30"), SpurResults, "", 0},
        // A text is never a format string.
        RequestCase{"FormatDirectivesAreText", With(Spur, 0, "%s%n%p"), "", "'%s%n%p' 不是一个有效的整形值.\n", 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SingleRequestArguments, DoubleDashLetsATextBeginWithTwoDashes)
{
    Texts args{"--"};
    args.insert(args.end(), Spur.begin(), Spur.end());
    EXPECT_EQ(RunCli(args).out, SpurResults);

    args[1] = "--5";
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.err, "'--5' 不是一个有效的整形值.\n");
    EXPECT_EQ(run.status, 1);
}

TEST(SingleRequestArguments, UsageErrorsExitWithTwoAndPrintTheUsage)
{
    const auto withSpur = [](Texts args) {
        args.insert(args.end(), Spur.begin(), Spur.end());
        return args;
    };
    const std::vector<Texts> bad{
        {},
        {"30", "3", "20", "0", "0.05", "0", "-0.1"},
        withSpur({"1"}),
        withSpur({"--bogus"}),
        {"--decimal-mark"},
        withSpur({"--decimal-mark", ",,"}),
        withSpur({"--decimal-mark", ""}),
        withSpur({"--decimal-mark", "5"}),   // would make 32.2579 read as 3252579
        withSpur({"--decimal-mark", "E"}),   // would make 32.2579 read as 32 x 10^2579
        withSpur({"--decimal-mark", "\t"}),  // would split a batch field
        {"--batch", "30"},
        withSpur({"--jobs", "2"}),  // --jobs and --checks are for --batch only
        withSpur({"--checks"}),
        {"--batch", "--jobs", "0"},
        {"--batch", "--jobs=1025"},
        {"--batch", "--jobs", "2x"},
        {"--batch", "--jobs"},
    };
    for (const Texts& args : bad) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Usage: gearspan-cli"), std::string::npos);
    }
}

TEST(SingleRequestArguments, HelpGoesToStandardOutput)
{
    const CliRun run = RunCli({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Usage: gearspan-cli", 0), 0u);
    EXPECT_EQ(run.err, "");
}

TEST(SingleRequestArguments, WriteFailureExitsWithTwo)
{
    CliOptions options;
    options.outputToFullDevice = true;
    const CliRun run = RunCli(Spur, options);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot write"), std::string::npos);

    // The help too says why it ended with 2.
    const CliRun help = RunCli({"--help"}, options);
    EXPECT_EQ(help.status, 2);
    EXPECT_EQ(help.err, "gearspan-cli: cannot write the help: No space left on device\n");
}

}  // namespace
}  // namespace gearspan::testing
