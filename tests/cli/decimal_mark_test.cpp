// The decimal mark of gearspan-cli: from the locale, or from --decimal-mark.
#include "cli_process.h"
#include "test_locales.h"

#include <gtest/gtest.h>

#include <string>

namespace gearspan::testing {
namespace {

// Checks which decimal mark the program uses for reading and writing, with one gear written with
// commas or points. The mark comes from --decimal-mark if given, otherwise from the locale, and
// falls back to the point when the locale's mark is unusable. The locale tests build their own
// locales and pass them through the child's environment, so they do not depend on what the system
// has installed.
const std::vector<std::string> CommaSpur{"30", "3", "20", "0", "0,05", "0", "-0,1", "-0,2"};
const std::string CommaSpurResults = "32,2579\n4\n-0,1063\n-0,1756\n32,1516\n32,0823\n";

// Takes the first list by value, so the copy can be extended and returned while the caller's list
// stays as it is.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(DecimalMark, OptionSetsTheMarkForReadingAndWriting)
{
    const CliRun run = RunCli(Concat({"--decimal-mark", ","}, CommaSpur));
    EXPECT_EQ(run.out, CommaSpurResults);
    EXPECT_EQ(run.status, 0);

    // The chosen mark replaces the point and does not join it: under a comma, 0.05 is no longer a
    // number.
    const CliRun point = RunCli({"--decimal-mark", ",", "30", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"});
    EXPECT_EQ(point.err, "'0.05' is 不是一个有效的浮点值.\n");
    EXPECT_EQ(point.status, 1);
}

TEST(DecimalMark, OptionAppliesToBatchLines)
{
    CliOptions options;
    options.input = "30\t3\t20\t0\t0,05\t0\t-0,1\t-0,2\n";
    const CliRun run = RunCli({"--decimal-mark=,", "--batch"}, options);
    // The tab before the line feed ends the sixth result; the seventh field, for an error, is
    // empty.
    EXPECT_EQ(run.out, "32,2579\t4\t-0,1063\t-0,1756\t32,1516\t32,0823\t\n");
    EXPECT_EQ(run.status, 0);
}

TEST(DecimalMark, CommaLocaleIsReadAndTheOptionOverridesIt)
{
    const TestLocales locales;
    // A system without a working localedef skips the test, as the program itself is not at fault
    // there.
    if (!locales.Build("de_DE"))
        GTEST_SKIP() << "localedef could not build de_DE.UTF-8";
    CliOptions options;
    // LOCPATH tells glibc where to find the built locale, and LC_ALL takes precedence over the
    // other locale variables.
    options.environment = {{"LOCPATH", locales.Folder()}, {"LC_ALL", "de_DE.UTF-8"}};

    const CliRun fromLocale = RunCli(CommaSpur, options);
    EXPECT_EQ(fromLocale.out, CommaSpurResults);
    EXPECT_EQ(fromLocale.status, 0);

    // Reading and writing both follow the option: the inputs have points, and so do the results,
    // under the same German locale.
    const CliRun overridden =
        RunCli({"--decimal-mark", ".", "30", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"}, options);
    EXPECT_EQ(overridden.out, "32.2579\n4\n-0.1063\n-0.1756\n32.1516\n32.0823\n");
    EXPECT_EQ(overridden.status, 0);
}

// A tab or a digit named by the locale as its separator would split each
// batch row into more fields or write W as 3212579: "." is used instead.
TEST(DecimalMark, UnusableLocaleMarksGiveFullStop)
{
    const TestLocales locales;
    if (!locales.BuildWithDecimalMark("tabmark", '\t') || !locales.BuildWithDecimalMark("onemark", '1'))
        GTEST_SKIP() << "localedef could not build the odd locales";
    // The input uses points, so a correct row proves the fallback for reading as well as for
    // writing.
    for (const char* name : {"tabmark", "onemark"}) {
        CliOptions options;
        options.environment = {{"LOCPATH", locales.Folder()}, {"LC_ALL", name}};
        options.input = "30\t3\t20\t0\t0.05\t0\t-0.1\t-0.2\n";
        const CliRun batch = RunCli({"--batch"}, options);
        EXPECT_EQ(batch.out, "32.2579\t4\t-0.1063\t-0.1756\t32.1516\t32.0823\t\n") << name;
        EXPECT_EQ(batch.status, 0) << name;
    }
}

}  // namespace
}  // namespace gearspan::testing
