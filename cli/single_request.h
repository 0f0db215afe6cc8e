// One calculation request from eight texts given on the command line.
#pragma once

#include <gearspan/number_format.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace gearspan::cli {

// Writes each delivered result on its own line to `out`, flushed at once so
// that the results before an error are seen; an error's box text goes to
// `err`. Returns the exit status.
int RunSingleRequest(const std::vector<std::string_view>& texts, NumberFormat format, std::FILE* out, std::FILE* err);

}  // namespace gearspan::cli
