#include "command_line.h"

#include <gearspan/number_format.h>

#include <charconv>
#include <string>

namespace gearspan::cli {

namespace {

constexpr std::string_view DecimalMarkOption = "--decimal-mark";
constexpr std::string_view JobsOption = "--jobs";

std::size_t JobsFrom(std::string_view value)
{
    std::size_t jobs = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
    if (error != std::errc() || end != value.data() + value.size() || jobs < 1 || jobs > MaxJobs)
        throw UsageError("--jobs takes a whole number from 1 to " + std::to_string(MaxJobs) + ", not '" +
                         std::string(value) + "'");
    return jobs;
}

// The value of option `name` given as "name value" or "name=value", or
// nothing when `argv[i]` is not that option. Advances i past a separate value.
std::optional<std::string_view> OptionValue(std::string_view name, int argc, const char* const argv[], int& i)
{
    const std::string_view arg = argv[i];
    if (arg == name) {
        if (i + 1 >= argc)
            throw UsageError(std::string(name) + " needs a value");
        return std::string_view(argv[++i]);
    }
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=')
        return arg.substr(name.size() + 1);
    return std::nullopt;
}

}  // namespace

char DecimalMarkFrom(std::string_view value)
{
    if (value.size() != 1)
        throw UsageError("--decimal-mark takes exactly one character, not '" + std::string(value) + "'");
    if (!IsUsableDecimalMark(value[0]))
        throw UsageError("--decimal-mark cannot be '" + std::string(value) + "'");
    return value[0];
}

TCommandLine ParseCommandLine(int argc, const char* const argv[])
{
    TCommandLine commandLine;
    if (argc > 1 && std::string_view(argv[1]) == "check") {
        commandLine.mode = Mode::Check;
        commandLine.texts.assign(argv + 2, argv + argc);
        return commandLine;
    }
    if (argc > 1 && std::string_view(argv[1]) == "inspect") {
        commandLine.mode = Mode::Inspect;
        commandLine.texts.assign(argv + 2, argv + argc);
        return commandLine;
    }

    bool batch = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg.substr(0, 2) != "--") {
            commandLine.texts.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            commandLine.mode = Mode::Help;
            return commandLine;
        } else if (arg == "--batch") {
            batch = true;
        } else if (arg == "--checks") {
            commandLine.batchColumns = BatchColumns::ResultsAndChecks;
        } else if (const auto mark = OptionValue(DecimalMarkOption, argc, argv, i)) {
            commandLine.decimalMark = DecimalMarkFrom(*mark);
        } else if (const auto jobs = OptionValue(JobsOption, argc, argv, i)) {
            commandLine.jobs = JobsFrom(*jobs);
        } else {
            throw UsageError("unknown option '" + std::string(arg) + "'");
        }
    }

    if (batch) {
        if (!commandLine.texts.empty())
            throw UsageError("--batch reads its texts from standard input and takes none on the command line");
        commandLine.mode = Mode::Batch;
    } else if (commandLine.jobs || commandLine.batchColumns != BatchColumns::Results) {
        throw UsageError("--jobs and --checks apply to --batch only");
    } else if (commandLine.texts.size() != 8) {
        throw UsageError("expected 8 input texts, got " + std::to_string(commandLine.texts.size()));
    }
    return commandLine;
}

}  // namespace gearspan::cli
