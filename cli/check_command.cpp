#include "check_command.h"

#include "exit_status.h"

namespace gearspan::cli {

int RunCheckCommand(const std::vector<std::string_view>&, std::FILE*, std::FILE* err)
{
    std::fputs("gearspan-cli: check is not available yet\n", err);
    return ExitUsageOrIo;
}

}  // namespace gearspan::cli
