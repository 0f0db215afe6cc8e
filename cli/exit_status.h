// The exit statuses of gearspan-cli.
#pragma once

namespace gearspan::cli {

inline constexpr int ExitSuccess = 0;        // every request delivered all six results
inline constexpr int ExitRequestFailed = 1;  // a request ended with an error
inline constexpr int ExitUsageOrIo = 2;      // bad command line, or reading/writing failed

}  // namespace gearspan::cli
