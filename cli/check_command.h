// gearspan-cli check: the measurement checks of one gear as a report.
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

namespace gearspan::cli {

// `arguments` are those after "check": the eight inputs and the check
// options. Writes the report (or JSON) to `out`, errors to `err`; returns
// the exit status.
int RunCheckCommand(const std::vector<std::string_view>& arguments, std::FILE* out, std::FILE* err);

}  // namespace gearspan::cli
