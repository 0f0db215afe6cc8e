/*
 * Turns one input line into one output row: the line is split at its tabs, the results are
 * appended as the calculation delivers them, and AppendRowEnd closes the row with the error text
 * and any check columns. The error paths fill in the missing tabs first, so the columns stay
 * aligned. An error the calculation reports becomes part of the row, while AppendBatchRow undoes
 * the row and rethrows anything else.
 */
#include "batch_row.h"

#include "batch_check_columns.h"
#include "batch_field_text.h"

#include <gearspan/calculation_request.h>
#include <gearspan/error_text.h>
#include <gearspan/errors.h>

namespace gearspan::cli {

namespace {

constexpr char FieldSeparator = '\t';
// One tab for each of the six results; cutting it from the front gives the tabs still owed.
constexpr std::string_view NoResults = "\t\t\t\t\t\t";

// Splits `line` at its tabs into `texts`; returns the number of fields,
// which may exceed the eight that fit.
std::size_t SplitFields(std::string_view line, TInputTexts& texts)
{
    std::size_t count = 0;
    for (;;) {
        const std::size_t tab = line.find(FieldSeparator);
        // Fields past the eighth are counted but not stored, so the error text can give the true
        // number. An empty line counts as one field.
        if (count < texts.size())
            texts[count] = line.substr(0, tab);
        ++count;
        if (tab == std::string_view::npos)
            return count;
        line.remove_prefix(tab + 1);
    }
}

constexpr std::string_view ResultNames = "W\tk\tE_ws\tE_wi\tW_max\tW_min\terror";

// The error field and, after it, any further columns: the end of a row.
void AppendRowEnd(std::string& rows, std::string_view errorText, const RowSettings& settings, const TInputTexts* texts)
{
    AppendEscaped(rows, errorText);
    if (settings.columns == BatchColumns::ResultsAndChecks) {
        if (texts != nullptr)
            AppendCheckColumns(*texts, settings.format, rows);
        else
            AppendEmptyCheckColumns(rows);
    }
    rows.push_back('\n');
}

}  // namespace

std::string HeaderLine(BatchColumns columns)
{
    if (columns == BatchColumns::Results)
        return {};
    // ResultNames ends without a tab because the check columns bring their own leading ones.
    return std::string(ResultNames) + std::string(CheckColumnsHeader()) + "\n";
}

RowOutcome AppendBatchRow(std::string_view line, const RowSettings& settings, std::string& rows)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);

    const std::size_t rowStart = rows.size();
    try {
        TInputTexts texts;
        const std::size_t fieldCount = SplitFields(line, texts);
        if (fieldCount != texts.size()) {
            rows.append(NoResults);
            AppendRowEnd(rows, "expected 8 tab-separated texts, found " + std::to_string(fieldCount), settings,
                         nullptr);
            return RowOutcome::Error;
        }

        // One call for the whole request: the calculation mode is set once.
        std::size_t delivered = 0;
        try {
            CalculateFromTexts(texts, settings.format, [&](ResultField, std::string_view text) {
                rows.append(text);
                rows.push_back(FieldSeparator);
                ++delivered;
            });
        } catch (const Exception& e) {
            // Each delivered result has already written its tab. After two results, four tabs are
            // added here, so the error text still comes seventh.
            rows.append(NoResults.substr(delivered));
            AppendRowEnd(rows, ErrorBoxText(ShortenedMessage(e)), settings, &texts);
            return RowOutcome::Error;
        }
        AppendRowEnd(rows, {}, settings, &texts);
        return RowOutcome::AllResults;
    } catch (...) {
        rows.resize(rowStart);
        throw;
    }
}

void AppendOverlongLineRow(const RowSettings& settings, std::string& rows)
{
    rows.append(NoResults);
    AppendRowEnd(rows, "line longer than " + std::to_string(MaxInputLineLength) + " bytes, not read", settings,
                 nullptr);
}

}  // namespace gearspan::cli
