// One row of the batch output, computed from one input line.
#pragma once

#include <gearspan/number_format.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace gearspan::cli {

// Longest input line, in bytes before its line feed, that is computed. No
// real gear needs a fraction of it; a longer line gets an error row.
inline constexpr std::size_t MaxInputLineLength = 65536;

enum class RowOutcome { AllResults, Error };

enum class BatchColumns {
    Results,           // the six results and the error text
    ResultsAndChecks,  // then the measurement-check columns
};

struct RowSettings {
    NumberFormat format;
    BatchColumns columns = BatchColumns::Results;
};

// The first output line when the rows have check columns (else empty).
std::string HeaderLine(BatchColumns columns);

// Appends to `rows` the row for `line` (eight tab-separated texts; one final
// carriage return is dropped): the six result texts, a result not reached
// left empty, then the error text, tab-separated and ended by a line feed.
// The error text quotes at most the beginning of a bad text and shows
// control characters as \xHH. Thread-safe. On a resource failure (an
// exception other than the calculation's) `rows` is left as it was.
RowOutcome AppendBatchRow(std::string_view line, const RowSettings& settings, std::string& rows);

// Appends the error row for a line longer than MaxInputLineLength.
void AppendOverlongLineRow(const RowSettings& settings, std::string& rows);

}  // namespace gearspan::cli
