// gearspan-cli inspect: from readings taken on a finished gear to its
// actual tooth thickness and a verdict.
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

namespace gearspan::cli {

// `arguments` are those after "inspect". Writes the report (or JSON) to
// `out`, errors to `err`; returns the exit status.
int RunInspectCommand(const std::vector<std::string_view>& arguments, std::FILE* out, std::FILE* err);

}  // namespace gearspan::cli
