// The decimal mark of gearspan-cli: from the locale, or from --decimal-mark.
#include "cli_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

extern char** environ;

namespace gearspan::testing {
namespace {

const std::vector<std::string> CommaSpur{"30", "3", "20", "0", "0,05", "0", "-0,1", "-0,2"};
const std::string CommaSpurResults = "32,2579\n4\n-0,1063\n-0,1756\n32,1516\n32,0823\n";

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

    const CliRun point = RunCli({"--decimal-mark", ",", "30", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"});
    EXPECT_EQ(point.err, "'0.05' is 不是一个有效的浮点值.\n");
    EXPECT_EQ(point.status, 1);
}

TEST(DecimalMark, OptionAppliesToBatchLines)
{
    CliOptions options;
    options.input = "30\t3\t20\t0\t0,05\t0\t-0,1\t-0,2\n";
    const CliRun run = RunCli({"--decimal-mark=,", "--batch"}, options);
    EXPECT_EQ(run.out, "32,2579\t4\t-0,1063\t-0,1756\t32,1516\t32,0823\t\n");
    EXPECT_EQ(run.status, 0);
}

// A locale whose decimal separator is a comma, compiled into a directory of
// the test's own; empty when localedef or the locale sources are missing.
std::string CommaLocaleDirectory()
{
    static const std::string directory = [] {
        const std::string dir = MakeTemporaryDirectory();
        const std::string target = dir + "/de_DE.UTF-8";
        char* argv[] = {const_cast<char*>("localedef"), const_cast<char*>("-i"), const_cast<char*>("de_DE"),
                        const_cast<char*>("-f"), const_cast<char*>("UTF-8"), const_cast<char*>(target.c_str()),
                        nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int status = -1;
        if (posix_spawnp(&pid, "localedef", &actions, nullptr, argv, environ) == 0)
            waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        // localedef exits with 1 on mere warnings but still writes the locale.
        return std::filesystem::exists(target + "/LC_NUMERIC") ? dir : std::string();
    }();
    return directory;
}

TEST(DecimalMark, CommaLocaleIsReadAndTheOptionOverridesIt)
{
    const std::string dir = CommaLocaleDirectory();
    if (dir.empty())
        GTEST_SKIP() << "localedef could not build de_DE.UTF-8";
    CliOptions options;
    options.environment = {{"LOCPATH", dir}, {"LC_ALL", "de_DE.UTF-8"}};

    const CliRun fromLocale = RunCli(CommaSpur, options);
    EXPECT_EQ(fromLocale.out, CommaSpurResults);
    EXPECT_EQ(fromLocale.status, 0);

    const CliRun overridden =
        RunCli({"--decimal-mark", ".", "30", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"}, options);
    EXPECT_EQ(overridden.out, "32.2579\n4\n-0.1063\n-0.1756\n32.1516\n32.0823\n");
    EXPECT_EQ(overridden.status, 0);
}

}  // namespace
}  // namespace gearspan::testing
