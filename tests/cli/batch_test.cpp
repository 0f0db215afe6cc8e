// gearspan-cli --batch: one output line per input line.
#include "cli_process.h"

#include <gtest/gtest.h>

#include <string>

namespace gearspan::testing {
namespace {

const std::string SpurLine = "30\t3\t20\t0\t0.05\t0\t-0.1\t-0.2";
const std::string HelicalLine = "30\t3\t20\t15\t0.05\t0.3\t-0.1\t-0.2";
const std::string SpurOut = "32.2579\t4\t-0.1063\t-0.1756\t32.1516\t32.0823\t\n";
const std::string HelicalOut = "41.8609\t5\t-0.1063\t-0.1756\t41.7546\t41.6853\t\n";

CliRun RunBatch(const std::string& input)
{
    CliOptions options;
    options.input = input;
    return RunCli({"--batch"}, options);
}

TEST(Batch, GoodLinesGiveSixResultsAndAnEmptyErrorField)
{
    const CliRun run = RunBatch(SpurLine + "\n" + HelicalLine + "\n");
    EXPECT_EQ(run.out, SpurOut + HelicalOut);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(Batch, BadLinesAreReportedInPlaceAndTheRunGoesOn)
{
    const std::string input = SpurLine + "\n" +
                              "30\t3\t20\t0\t0.05\t0\t-0.1\n" +              // 7 fields
                              SpurLine + "\t1\n" +                          // 9 fields
                              "\n" +                                        // 1 field
                              "30\t3\t20\t0\t0.05\t0\t1e19\t-0.2\n" +       // fault after two results
                              "\t3\t20\t0\t0.05\t0\t-0.1\t-0.2\n" +         // empty z
                              HelicalLine;                                  // no final line feed
    const CliRun run = RunBatch(input);
    EXPECT_EQ(run.out, SpurOut +
                           "\t\t\t\t\t\texpected 8 tab-separated texts, found 7\n"
                           "\t\t\t\t\t\texpected 8 tab-separated texts, found 9\n"
                           "\t\t\t\t\t\texpected 8 tab-separated texts, found 1\n"
                           "32.2579\t4\t\t\t\t\t无效的浮点值指针操作.\n"
                           "\t\t\t\t\t\t'' 不是一个有效的整形值.\n" +
                           HelicalOut);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 1);
}

TEST(Batch, OnlyOneFinalCarriageReturnIsRemoved)
{
    const CliRun run = RunBatch(SpurLine + "\r\n" + SpurLine + "\r\r\n" + "30\r\t3\t20\t0\t0.05\t0\t-0.1\t-0.2\r\n");
    EXPECT_EQ(run.out, SpurOut +
                           "\t\t\t\t\t\t'-0.2\r' is 不是一个有效的浮点值.\n"
                           "\t\t\t\t\t\t'30\r' 不是一个有效的整形值.\n");
    EXPECT_EQ(run.status, 1);
}

TEST(Batch, EmptyInputGivesNoOutput)
{
    const CliRun run = RunBatch("");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// A line longer than any read buffer is one line, read whole: the blanks in
// front of z are skipped by the integer reading, so the line computes.
TEST(Batch, ALineLongerThanTheBufferIsNotCut)
{
    const std::string longLine = std::string(3'000'000, ' ') + SpurLine;
    const CliRun run = RunBatch(HelicalLine + "\n" + longLine + "\n" + HelicalLine + "\n");
    EXPECT_EQ(run.out, HelicalOut + SpurOut + HelicalOut);
    EXPECT_EQ(run.status, 0);
}

TEST(Batch, WriteFailureExitsWithTwo)
{
    CliOptions options;
    options.input = SpurLine + "\n";
    options.outputToFullDevice = true;
    const CliRun run = RunCli({"--batch"}, options);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace gearspan::testing
