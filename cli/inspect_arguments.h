// The arguments of "gearspan-cli inspect": the eight inputs, the measured
// dimension with its readings, and the options of the checks.
#pragma once

#include "check_arguments.h"

#include <gearspan/inspection.h>

#include <string_view>
#include <vector>

namespace gearspan::cli {

struct TInspectArguments {
    TCheckArguments check;                       // the inputs, the checks' options, output and format
    TMeasurement measurement;                    // kind and its parameter; Readings filled from readingTexts
    std::vector<std::string_view> readingTexts;  // as given, read like the inputs
    bool help = false;
    bool batch = false;  // --batch: gears and readings from standard input
};

// One of --span K, --balls D, --radial D or --chord HEIGHT, followed by the
// readings up to the next option or the end; the other arguments are those
// of check (without --k). With --batch the kind stands alone and there are
// no inputs: each line of the input holds them. Raises UsageError for a
// missing or repeated kind, no reading, a bad K, D or HEIGHT, and whatever
// check rejects.
TInspectArguments ParseInspectArguments(const std::vector<std::string_view>& arguments, NumberFormat localeFormat);

}  // namespace gearspan::cli
