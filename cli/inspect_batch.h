// gearspan-cli inspect --batch: many gears and their readings, one line each.
#pragma once

#include <gearspan/inspection.h>
#include <gearspan/measurement_checks.h>
#include <gearspan/number_format.h>

#include <cstdio>

namespace gearspan::cli {

// Reads lines of tab-separated texts from `fd`: the eight inputs, the
// measurement's K, D or HEIGHT, then one or more readings. Writes one line
// per input line, in order: the verdict of all readings, the mean E_sn,act,
// its spread, x_act of the mean, each reading's E_sn,act (empty when not
// computed), and an error field (empty when every reading was computed).
// Returns the exit status.
int RunInspectBatch(int fd, std::FILE* out, std::FILE* err, MeasurementKind kind, const TMeasurementOptions& options,
                    NumberFormat format);

}  // namespace gearspan::cli
