#include "batch_row.h"

#include "batch_field_text.h"

#include <gearspan/calculation_request.h>
#include <gearspan/error_text.h>
#include <gearspan/errors.h>


namespace gearspan::cli {

namespace {

constexpr char FieldSeparator = '\t';
constexpr std::string_view NoResults = "\t\t\t\t\t\t";

// Splits `line` at its tabs into `texts`; returns the number of fields,
// which may exceed the eight that fit.
std::size_t SplitFields(std::string_view line, TInputTexts& texts)
{
    std::size_t count = 0;
    for (;;) {
        const std::size_t tab = line.find(FieldSeparator);
        if (count < texts.size())
            texts[count] = line.substr(0, tab);
        ++count;
        if (tab == std::string_view::npos)
            return count;
        line.remove_prefix(tab + 1);
    }
}

void AppendErrorField(std::string& rows, std::string_view errorText)
{
    AppendEscaped(rows, errorText);
    rows.push_back('\n');
}

}  // namespace

RowOutcome AppendBatchRow(std::string_view line, NumberFormat format, std::string& rows)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);

    const std::size_t rowStart = rows.size();
    try {
        TInputTexts texts;
        const std::size_t fieldCount = SplitFields(line, texts);
        if (fieldCount != texts.size()) {
            rows.append(NoResults);
            AppendErrorField(rows, "expected 8 tab-separated texts, found " + std::to_string(fieldCount));
            return RowOutcome::Error;
        }

        // One call for the whole request: the calculation mode is set once.
        std::size_t delivered = 0;
        try {
            CalculateFromTexts(texts, format, [&](ResultField, std::string_view text) {
                rows.append(text);
                rows.push_back(FieldSeparator);
                ++delivered;
            });
        } catch (const Exception& e) {
            rows.append(NoResults.substr(delivered));
            AppendErrorField(rows, ErrorBoxText(ShortenQuotedText(e.Message(), texts)));
            return RowOutcome::Error;
        }
        rows.push_back('\n');
        return RowOutcome::AllResults;
    } catch (...) {
        rows.resize(rowStart);
        throw;
    }
}

void AppendOverlongLineRow(std::string& rows)
{
    rows.append(NoResults);
    rows.append("line longer than " + std::to_string(MaxInputLineLength) + " bytes, not read\n");
}

}  // namespace gearspan::cli
