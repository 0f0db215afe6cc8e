#include "batch_run.h"

#include "buffered_writer.h"
#include "calculation_request.h"
#include "error_text.h"
#include "errors.h"
#include "exit_status.h"
#include "line_reader.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace gearspan::cli {

namespace {

constexpr char FieldSeparator = '\t';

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

std::string FieldCountError(std::size_t count)
{
    return "expected 8 tab-separated texts, found " + std::to_string(count);
}

void ReportIoError(std::FILE* err, const char* what, int errorNumber)
{
    std::fprintf(err, "gearspan-cli: %s: %s\n", what, std::strerror(errorNumber));
    std::fflush(err);
}

}  // namespace

int RunBatch(std::FILE* in, std::FILE* out, std::FILE* err)
{
    LineReader reader(in);
    BufferedWriter writer(out);
    std::array<std::string, 6> results;
    std::size_t delivered = 0;
    const TWriteResult storeResult = [&](int position, std::string_view text) {
        results[static_cast<std::size_t>(position - 1)].assign(text);
        delivered = static_cast<std::size_t>(position);
    };

    bool anyRequestFailed = false;
    TInputTexts texts;
    std::string_view line;
    while (reader.Next(line)) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        delivered = 0;
        std::string errorText;
        const std::size_t fieldCount = SplitFields(line, texts);
        if (fieldCount != texts.size()) {
            errorText = FieldCountError(fieldCount);
        } else {
            try {
                CalculateFromTexts(texts, storeResult);
            } catch (const Exception& e) {
                errorText = ErrorBoxText(e.Message());
            }
        }
        anyRequestFailed = anyRequestFailed || !errorText.empty();

        for (std::size_t i = 0; i < results.size(); ++i) {
            if (i < delivered)
                writer.Append(results[i]);
            writer.Append(FieldSeparator);
        }
        writer.Append(errorText);
        writer.Append('\n');
        if (writer.Failed())
            break;
    }

    if (reader.Failed()) {
        writer.Flush();
        ReportIoError(err, "cannot read standard input", reader.ErrorNumber());
        return ExitUsageOrIo;
    }
    if (!writer.Flush()) {
        ReportIoError(err, "cannot write the results", writer.ErrorNumber());
        return ExitUsageOrIo;
    }
    return anyRequestFailed ? ExitRequestFailed : ExitSuccess;
}

}  // namespace gearspan::cli
