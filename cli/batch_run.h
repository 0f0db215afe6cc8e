// The batch mode: one calculation request per input line.
#pragma once

#include <cstdio>

namespace gearspan::cli {

// Reads lines of eight tab-separated texts from `in` (a final carriage
// return is dropped, nothing else) and writes one line per input line to
// `out`: the six result texts, then the error text, tab-separated; a result
// that was not reached is an empty field, the error field is empty when all
// six were delivered. A line with another number of fields gets an error
// text of its own and the run goes on. Holds one line at a time. Returns
// the exit status; input/output failures are reported on `err`.
int RunBatch(std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace gearspan::cli
