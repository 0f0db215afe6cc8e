// gearspan-cli: the calculation for scripts, spreadsheets and batch checks.
// Every number goes through the same request as the window's OK button.
#include "batch_run.h"
#include "check_command.h"
#include "command_line.h"
#include "exit_status.h"
#include "processor_count.h"
#include "single_request.h"

#include <gearspan/number_format.h>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#ifndef STDIN_FILENO
#define STDIN_FILENO 0
#endif
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    using namespace gearspan::cli;
#if defined(_WIN32)
    // Bytes in and out as on every other system: no line-feed translation,
    // no end of input at a Ctrl+Z byte.
    _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
#endif

    TCommandLine commandLine;
    try {
        commandLine = ParseCommandLine(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "gearspan-cli: %s\n\n", e.what());
        const std::string_view usage = UsageText();
        std::fwrite(usage.data(), 1, usage.size(), stderr);
        return ExitUsageOrIo;
    }

    if (commandLine.mode == Mode::Help) {
        const std::string_view usage = UsageText();
        const bool written = std::fwrite(usage.data(), 1, usage.size(), stdout) == usage.size();
        return written && std::fflush(stdout) == 0 ? ExitSuccess : ExitUsageOrIo;
    }
    if (commandLine.mode == Mode::Check)
        return RunCheckCommand(commandLine.texts, stdout, stderr);

    const gearspan::NumberFormat format =
        commandLine.decimalMark ? gearspan::NumberFormat{*commandLine.decimalMark} : gearspan::ReadDecimalMark();
    try {
        if (commandLine.mode == Mode::Batch) {
            const std::size_t jobs = commandLine.jobs.value_or(std::min(UsableProcessorCount(), MaxJobs));
            return RunBatch(STDIN_FILENO, stdout, stderr, {{format, commandLine.batchColumns}, jobs});
        }
        return RunSingleRequest(commandLine.texts, format, stdout, stderr);
    } catch (const std::exception& e) {
        // Only resource exhaustion gets here: the calculation's own errors
        // are reported by the modes themselves.
        std::fprintf(stderr, "gearspan-cli: %s\n", e.what());
        return ExitUsageOrIo;
    }
}
