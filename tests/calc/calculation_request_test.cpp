// The request from eight texts to six texts: values, order of delivery,
// partial delivery before a fault, and the display rounding.
#include "test_support.h"

#include <atomic>
#include <thread>

namespace gearspan::testing {
namespace {

using Texts = std::array<const char*, 8>;
using Results = std::vector<std::string>;

// The complete message texts are compared, so a change of a single character in the wording fails
// the tests that use them.
const char* const Invalid = "无效的浮点值指针操作";
const char* const ZeroDivide = "浮点指针被 0 除";
const char* const Overflow = "浮点指针溢出";

TEST(CalculateFromTexts, DeliversTheSixResultTexts)
{
    struct Case {
        Texts texts;
        Results results;
    };
    // With the fifth text at -0, the deviations -0.1 and -0.2 give -0.094 and -0.1879. With 0.05
    // they give -0.1063 and -0.1756, so that text moves the third result down and the fourth up by
    // the same 0.0123. The last two results are the first plus these: 32.2579 - 0.1063 = 32.1516
    // and 32.2579 - 0.1756 = 32.0823. The final row reads "$1E" as hexadecimal 30 and tolerates
    // blanks around 20, so it must repeat the results of the first row.
    const Case cases[] = {
        {{"30", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"},
         {"32.2579", "4", "-0.1063", "-0.1756", "32.1516", "32.0823"}},
        {{"30", "3", "20", "15", "0.05", "0.3", "-0.1", "-0.2"},
         {"41.8609", "5", "-0.1063", "-0.1756", "41.7546", "41.6853"}},
        {{"25", "2.5", "20", "12", "0.04", "-0.2", "-0.08", "-0.16"},
         {"19.0411", "3", "-0.085", "-0.1405", "18.9561", "18.9006"}},
        {{"9", "1", "20", "0", "0", "0", "0", "0"}, {"1.6021", "1", "0", "0", "1.6021", "1.6021"}},
        // Scaled fractions of exactly 12.5 and 13.5 go to the even neighbour.
        {{"30", "3", "0", "0", "0", "0", "0.00125", "-0.00135"},
         {"4.7124", "1", "0.0012", "-0.0014", "4.7136", "4.711"}},
        // Deviations that round to zero show as 0, never -0.
        {{"30", "3", "20", "0", "0", "0", "0.00004", "-0.00004"}, {"32.2579", "4", "0", "0", "32.2579", "32.2579"}},
        {{"30", "3", "20", "0", "-0", "0", "-0.1", "-0.2"}, {"32.2579", "4", "-0.094", "-0.1879", "32.1639", "32.07"}},
        // Tiny inputs are stored as zero or a subnormal, without a fault.
        {{"30", "1e-400", "20", "0", "0.05", "0", "-0.1", "-0.2"},
         {"0", "4", "-0.1063", "-0.1756", "-0.1063", "-0.1756"}},
        {{"30", "1e-320", "20", "0", "0.05", "0", "-0.1", "-0.2"},
         {"0", "4", "-0.1063", "-0.1756", "-0.1063", "-0.1756"}},
        {{"30", "3", "20", "0", "0", "0", "1e-320", "0"}, {"32.2579", "4", "0", "0", "32.2579", "32.2579"}},
        {{"1000000000", "1", "20", "80", "0", "0", "0", "0"},
         {"1036280465.9959", "42146169", "0", "0", "1036280465.9959", "1036280465.9959"}},
        {{"  $1E", "3", " 20 ", "0", "0.05", "0", "-.1", "-2e-1"},
         {"32.2579", "4", "-0.1063", "-0.1756", "32.1516", "32.0823"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<std::string>(c.texts.begin(), c.texts.end())));
        const RequestOutcome outcome = RunRequest(c.texts);
        // An empty class means that nothing was thrown. The message is attached so that an
        // unexpected error explains the short result list that the next check then reports.
        EXPECT_EQ("", outcome.errorClass) << outcome.message;
        EXPECT_EQ(c.results, outcome.results);
    }
}

// Each result is rounded and handed over before the next one is rounded, so a fault leaves a
// prefix of the six texts, not an empty list. Texts, in contrast, are all read before the first
// delivery, so a bad text leaves nothing delivered.
TEST(CalculateFromTexts, EndsAtTheFirstErrorKeepingWhatWasDelivered)
{
    struct Case {
        const char* name;
        Texts texts;
        Results delivered;
        const char* errorClass;
        std::string message;
    };
    // The wording shows which reader refused a text: only the fractional one writes "is". The two
    // z = 0 rows differ just in the sixth text, yet 0.5 there turns an invalid operation into a
    // division by zero. Rounding fails from 2^63, about 9.2234e18, and in the last row only the
    // sum gets there: 8.4572e18 still rounds, but 1.0753e18 + 8.4572e18 = 9.5325e18 does not, so
    // four texts are out before the fault.
    const Case cases[] = {
        {"the window as it starts",
         {"", "", "20", "0", "0", "0", "", ""},
         {},
         "EConvertError",
         "'' 不是一个有效的整形值"},
        {"only z filled in",
         {"30", "", "20", "0", "0", "0", "", ""},
         {},
         "EConvertError",
         "'' is 不是一个有效的浮点值"},
        {"module abc",
         {"30", "abc", "20", "0", "0.05", "0", "-0.1", "-0.2"},
         {},
         "EConvertError",
         "'abc' is 不是一个有效的浮点值"},
        {"texts after the first bad one are not examined",
         {"30", "3", "x y", "0", "0.05", "0", "-0.1", "?"},
         {},
         "EConvertError",
         "'x y' is 不是一个有效的浮点值"},
        {"overflow of a stored input comes before a later bad text",
         {"30", "1e400", "bad", "0", "0.05", "0", "-0.1", "-0.2"},
         {},
         "EOverflow",
         Overflow},
        {"z = 0", {"0", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"}, {}, "EInvalidOp", Invalid},
        {"z = 0, x_n = 0.5", {"0", "3", "20", "0", "0.05", "0.5", "-0.1", "-0.2"}, {}, "EZeroDivide", ZeroDivide},
        {"rounding of W beyond 64 bits",
         {"30", "1e19", "20", "0", "0.05", "0", "-0.1", "-0.2"},
         {},
         "EInvalidOp",
         Invalid},
        {"W overflows", {"100", "1e308", "20", "0", "0.05", "0", "-0.1", "-0.2"}, {}, "EOverflow", Overflow},
        {"upper deviation too large to round",
         {"30", "3", "20", "0", "0.05", "0", "1e19", "-0.2"},
         {"32.2579", "4"},
         "EInvalidOp",
         Invalid},
        {"lower deviation too large to round",
         {"30", "3", "20", "0", "0.05", "0", "-0.1", "1e19"},
         {"32.2579", "4", "-0.1063"},
         "EInvalidOp",
         Invalid},
        {"upper deviation overflows",
         {"30", "3", "20", "0", "-1.7e308", "0", "1.7e308", "-0.2"},
         {"32.2579", "4"},
         "EOverflow",
         Overflow},
        {"largest W too large to round",
         {"30", "1e17", "20", "0", "0.05", "0", "9e18", "-0.2"},
         {"1.07526262054523E18", "4", "8.45723358707318E18", "-0.1756"},
         "EInvalidOp",
         Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RequestOutcome outcome = RunRequest(c.texts);
        EXPECT_EQ(c.delivered, outcome.results);
        EXPECT_EQ(c.errorClass, outcome.errorClass);
        EXPECT_EQ(c.message, outcome.message);
        // Every row ends in an error, so this checks that leaving by an exception also puts the
        // floating-point control word back.
        EXPECT_EQ(LoadedControlWord, CurrentControlWord());
    }
}

TEST(CalculateFromTexts, AnErrorSaysWhereItAroseAndWhichTextItRejects)
{
    struct Case {
        const char* name;
        Texts texts;
        ErrorFieldKind kind;
        // Counts from zero within its kind: 0 to 7 for the input texts, 0 to 5 for the results.
        // For a result it equals the number of texts delivered before the fault, so the fifth
        // result has index 4.
        std::size_t index;
        std::string offendingText;
        // Position 1 is just after the opening quote, also when the quoted text is empty. Text and
        // position are independent: "1e400" is recorded as the offending text, but the overflow
        // message does not quote it, so there is no position.
        std::size_t position;  // of the offending text in the message
    };
    const std::size_t None = std::string::npos;
    const Case cases[] = {
        {"z empty", {"", "", "20", "0", "0", "0", "", ""}, ErrorFieldKind::Input, 0, "", 1},
        {"z not an integer", {"3.5", "3", "20", "0", "0", "0", "0", "0"}, ErrorFieldKind::Input, 0, "3.5", 1},
        {"α_n with a space", {"30", "3", "x y", "0", "0.05", "0", "-0.1", "?"}, ErrorFieldKind::Input, 2, "x y", 1},
        {"E_si last", {"30", "3", "20", "0", "0.05", "0", "-0.1", "-0,2"}, ErrorFieldKind::Input, 7, "-0,2", 1},
        {"m_n beyond the double range",
         {"30", "1e400", "bad", "0", "0.05", "0", "-0.1", "-0.2"},
         ErrorFieldKind::Input,
         1,
         "1e400",
         None},
        {"z = 0 faults at W", {"0", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"}, ErrorFieldKind::Result, 0, "", None},
        {"upper deviation too large to round",
         {"30", "3", "20", "0", "0.05", "0", "1e19", "-0.2"},
         ErrorFieldKind::Result,
         2,
         "",
         None},
        {"largest W too large to round",
         {"30", "1e17", "20", "0", "0.05", "0", "9e18", "-0.2"},
         ErrorFieldKind::Result,
         4,
         "",
         None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TInputTexts texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = c.texts[i];
        try {
            // The request is called directly because the field and the offending text are read
            // from the exception object itself. The results are of no interest here, so the
            // receiver drops them.
            CalculateFromTexts(texts, NumberFormat{'.'}, [](ResultField, std::string_view) {});
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(c.kind, e.Field().Kind);
            EXPECT_EQ(c.index, e.Field().Index);
            EXPECT_EQ(c.offendingText, e.OffendingText());
            EXPECT_EQ(c.position, e.OffendingTextPosition());
        }
    }
    // A number read on its own arose in no request.
    try {
        ParseNumberText("12x", NumberFormat{'.'});
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(ErrorFieldKind::Unknown, e.Field().Kind);
        EXPECT_EQ("12x", e.OffendingText());
        EXPECT_EQ("'12x' is 不是一个有效的浮点值", e.Message());
    }
}

TEST(CalculateFromTexts, AFaultLeavesNoTraceInTheNextRequest)
{
    // A fault inside a truncation must not leave rounding toward zero in
    // force: that would show 32.2578.
    const Results spur = {"32.2579", "4", "-0.1063", "-0.1756", "32.1516", "32.0823"};
    // Each failing request is followed by a good one on the same thread, since the floating-point
    // mode belongs to the thread and would carry over. The first fault comes from rounding, the
    // second from an overflow in the calculation.
    EXPECT_EQ("EInvalidOp", RunRequest({"30", "3", "20", "0", "0.05", "0", "1e19", "-0.2"}).errorClass);
    EXPECT_EQ(spur, RunRequest({"30", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"}).results);
    EXPECT_EQ("EOverflow", RunRequest({"100", "1e308", "20", "0", "0.05", "0", "-0.1", "-0.2"}).errorClass);
    EXPECT_EQ(spur, RunRequest({"30", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"}).results);
}

TEST(CalculateFromTexts, ReadsAndWritesWithTheGivenDecimalMark)
{
    EXPECT_EQ((Results{"41,8609", "5", "-0,1063", "-0,1756", "41,7546", "41,6853"}),
              RunRequest({"30", "3", "20", "15", "0,05", "0,3", "-0,1", "-0,2"}, Comma).results);
    // The first four texts hold no mark and pass under either format, so the fifth is the first
    // that can be refused. A full stop is not accepted as a second mark beside the comma.
    EXPECT_EQ("'0.05' is 不是一个有效的浮点值",
              RunRequest({"30", "3", "20", "15", "0.05", "0", "0", "0"}, Comma).message);
}

TEST(RoundToFourPlaces, DecidesOnTheDoubleNearestTheScaledFraction)
{
    struct Case {
        double value, rounded;
    };
    // The value times 10000 is itself rounded to a double before the decision. 0.00125 gives
    // exactly 12.5 and goes to the even 12, but 0.00015 gives a double just below 1.5 and so goes
    // to 1, not 2. The whole part is taken off first: 1.00005 is stored slightly high and leaves a
    // little over 0.5, which rounds up, while 2.00005 is stored slightly low and rounds down.
    // 0.99995 shows the carry into the whole part. The literal 9007199254740993.0 already becomes
    // ...992 when compiled, as doubles are 2 apart there.
    const Case cases[] = {
        {0.00125, 0.0012},
        {0.00135, 0.0014},
        {0.00025, 0.0002},
        {0.00015, 0.0001},
        {1.00005, 1.0001},
        {2.00005, 2},
        {41.86085, 41.8608},
        {-0.00125, -0.0012},
        {0.99995, 1},
        {9.99995, 10},
        {0.00004, 0},
        {-0.00004, 0},
        {-0.0, 0},
        {-41.86085, -41.8608},
        {9007199254740993.0, 9007199254740992.0},
        {-9.2233720368547748e18, -9.2233720368547748e18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // An ordinary comparison treats 0 and -0 as equal, so only the bits can show that -0.00004
        // and -0.0 come back as plain 0.
        EXPECT_TRUE(SameBits(c.rounded, RoundToFourPlaces(c.value)));
    }
}

TEST(RoundToFourPlaces, FaultsBeyondTheSixtyFourBitRange)
{
    // The first value is 2^63, the smallest double that no longer fits a signed 64-bit integer.
    // The largest magnitude in the table above is the double next below it.
    for (double v : {9.2233720368547758e18, -9.3e18, 1e300}) {
        SCOPED_TRACE(v);
        EXPECT_THROW(RoundToFourPlaces(v), EInvalidOp);
    }
}

}  // namespace
}  // namespace gearspan::testing

namespace gearspan::testing {
namespace {

#if !defined(GEARSPAN_SOFT_EXTENDED)
TEST(CalculateFromTexts, SetsItsOwnModeAndGivesTheCallersBack)
{
    // A caller computing in double precision, rounding toward zero: the
    // request must still round as the calculation says (toward zero would
    // show 32.2578), and the caller must find its own mode afterwards, also
    // after a fault.
    const std::uint16_t callerWord = 0x0E7F;
    const Results spur = {"32.2579", "4", "-0.1063", "-0.1756", "32.1516", "32.0823"};
    struct Case {
        Texts texts;
        const char* errorClass;
    };
    // One request for each way out: normal return, a fault during the calculation, and a text
    // refused while reading.
    for (const Case& c : {Case{{"30", "3", "20", "0", "0.05", "0", "-0.1", "-0.2"}, ""},
                          Case{{"30", "3", "20", "0", "0.05", "0", "1e19", "-0.2"}, "EInvalidOp"},
                          Case{{"30", "abc", "20", "0", "0.05", "0", "-0.1", "-0.2"}, "EConvertError"}}) {
        LoadWorkingPrecisionControlWord(callerWord);
        const RequestOutcome outcome = RunRequest(c.texts);
        // The mode must be saved before the reset, which would overwrite what the request left
        // behind. The reset must come before the checks, so that neither they nor later tests run
        // in the caller's unusual mode.
        const std::uint16_t after = SaveWorkingPrecisionControlWord();
        ResetFloatingPointUnit();
        EXPECT_EQ(callerWord, after) << c.errorClass;
        EXPECT_EQ(c.errorClass, outcome.errorClass);
        if (outcome.errorClass.empty()) {
            EXPECT_EQ(spur, outcome.results);
        }
    }
}
#endif

TEST(CalculateFromTexts, RequestsOnSeveralThreadsWithTheirOwnMarksDoNotMeet)
{
    struct Stream {
        NumberFormat format;
        Texts texts;
        Results results;
    };
    const Stream streams[] = {
        {NumberFormat{'.'},
         {"30", "3", "20", "15", "0.05", "0.3", "-0.1", "-0.2"},
         {"41.8609", "5", "-0.1063", "-0.1756", "41.7546", "41.6853"}},
        {NumberFormat{','},
         {"30", "3", "20", "15", "0,05", "0,3", "-0,1", "-0,2"},
         {"41,8609", "5", "-0,1063", "-0,1756", "41,7546", "41,6853"}},
        {NumberFormat{','}, {"30", "3", "20", "0", "0,05", "0", "1e19", "-0,2"}, {"32,2579", "4"}},
        {NumberFormat{'.'},
         {"25", "2.5", "20", "12", "0.04", "-0.2", "-0.08", "-0.16"},
         {"19.0411", "3", "-0.085", "-0.1405", "18.9561", "18.9006"}},
    };
    // Shared by all the threads, hence atomic. Counting mismatches here leaves a single check for
    // the main thread once the workers have ended.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (const Stream& stream : streams) {
        // The captured stream refers to an element of the array, not to the loop variable, so it
        // stays valid when the loop moves on. The array and the counter must outlive the threads,
        // which the joins below ensure.
        threads.emplace_back([&stream, &wrong] {
            for (int i = 0; i < 2000; ++i) {
                TInputTexts input;
                for (std::size_t f = 0; f < input.size(); ++f)
                    input[f] = stream.texts[f];
                // Fresh for each request and declared outside the try block, so that what was
                // delivered before a fault can still be compared. The third stream faults every
                // time and must show exactly its two texts. Only arithmetic faults are caught: an
                // exception of another type would leave the thread function and end the process.
                Results delivered;
                try {
                    CalculateFromTexts(input, stream.format,
                                       [&](ResultField, std::string_view text) { delivered.emplace_back(text); });
                } catch (const EMathError&) {
                }
                if (delivered != stream.results)
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, wrong.load());
}

}  // namespace
}  // namespace gearspan::testing
