// The measurement-check columns that "--batch --checks" adds to each row.
#pragma once

#include <gearspan/calculation_request.h>
#include <gearspan/number_format.h>

#include <string>
#include <string_view>

namespace gearspan::cli {

// The names of the added columns, each preceded by a tab.
std::string_view CheckColumnsHeader();

// Appends the added columns of a gear with these texts, each preceded by a
// tab, computed with the default check options; a column that cannot be
// computed is empty, and the last column names the first section that
// could not be computed and why.
void AppendCheckColumns(const TInputTexts& texts, NumberFormat format, std::string& rows);

// Appends the added columns, all empty, for a line that is not a gear.
void AppendEmptyCheckColumns(std::string& rows);

}  // namespace gearspan::cli
