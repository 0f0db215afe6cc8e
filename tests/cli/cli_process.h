// Runs the real gearspan-cli executable and captures what it writes.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gearspan::testing {

struct CliRun {
    int status = -1;  // exit status; -1 when the process did not exit normally
    std::string out;
    std::string err;
};

struct CliOptions {
    std::string input;  // standard input
    // Environment entries added to a copy of the test's environment from
    // which LANG, LC_ALL and LC_NUMERIC are removed (so the default
    // decimal mark is ".").
    std::vector<std::pair<std::string, std::string>> environment;
    bool outputToFullDevice = false;  // standard output is /dev/full
};

CliRun RunCli(const std::vector<std::string>& arguments, const CliOptions& options = {});

// A fresh directory below the system's temporary directory.
std::string MakeTemporaryDirectory();

}  // namespace gearspan::testing
