// gearspan-cli: the calculation for scripts, spreadsheets and batch checks.
// Every number goes through the same request as the window's OK button.
#include "arithmetic_faults.h"
#include "batch_run.h"
#include "command_line.h"
#include "decimal_mark.h"
#include "exit_status.h"
#include "single_request.h"

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    using namespace gearspan::cli;

    gearspan::ResetFloatingPointUnit();
    gearspan::ReadDecimalMark(false);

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
    if (commandLine.decimalMark)
        gearspan::DecimalMark = *commandLine.decimalMark;

    try {
        if (commandLine.mode == Mode::Batch)
            return RunBatch(stdin, stdout, stderr);
        return RunSingleRequest(commandLine.texts, stdout, stderr);
    } catch (const std::exception& e) {
        // Only resource exhaustion gets here: the calculation's own errors
        // are reported by the modes themselves.
        std::fprintf(stderr, "gearspan-cli: %s\n", e.what());
        return ExitUsageOrIo;
    }
}
