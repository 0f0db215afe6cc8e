// The batch mode: one calculation request per input line.
#pragma once

#include "batch_row.h"

#include <cstddef>
#include <cstdio>

namespace gearspan::cli {

struct BatchSettings {
    RowSettings rows;
    std::size_t jobs = 1;  // threads that compute lines; 1 computes on the reading thread
};

// Reads lines of eight tab-separated texts from the file descriptor `in` and
// writes one row per input line to `out`, in input order (see AppendBatchRow;
// a line with another number of fields, or longer than MaxInputLineLength,
// gets an error text of its own and the run goes on). Memory stays bounded
// whatever the input. Everything computed is written out before the run
// waits for more input, and before it ends on a failure. Returns the exit
// status; input/output failures and running out of memory are reported on
// `err`.
int RunBatch(int in, std::FILE* out, std::FILE* err, const BatchSettings& settings);

}  // namespace gearspan::cli
