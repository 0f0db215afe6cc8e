/*
 * Gathers copied input lines in one text buffer and later computes their rows into another. Reset
 * comes before each filling, Add once per line, then Compute once. Because computedLines_ counts
 * finished lines only, firstLineNumber_ plus that count is the number of the line that failed.
 */
#include "batch_chunk.h"

namespace gearspan::cli {

void BatchChunk::Reset(std::uint64_t firstLineNumber)
{
    firstLineNumber_ = firstLineNumber;
    text_.clear();
    lines_.clear();
    rows_.clear();
    computedLines_ = 0;
    anyRequestFailed_ = false;
    failure_ = nullptr;
}

void BatchChunk::Add(const InputLine& line)
{
    if (lines_.empty()) {
        // Taken once per chunk and then reused.
        lines_.reserve(MaxLines);
        text_.reserve(TextBytesBeforeFull + MaxInputLineLength);
    }
    // The offset is the text size before this line is appended, so the entry has to be pushed
    // first. With 10 bytes held, a 5-byte line gets offset 10 and length 5.
    lines_.push_back(
        {static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(line.text.size()), line.tooLong});
    text_.append(line.text);
}

void BatchChunk::Compute(const RowSettings& settings) noexcept
{
    std::size_t rowStart = rows_.size();
    try {
        for (const LineEntry& line : lines_) {
            rowStart = rows_.size();
            if (line.tooLong) {
                AppendOverlongLineRow(settings, rows_);
                anyRequestFailed_ = true;
            } else {
                const std::string_view text = std::string_view(text_).substr(line.offset, line.length);
                if (AppendBatchRow(text, settings, rows_) == RowOutcome::Error)
                    anyRequestFailed_ = true;
            }
            ++computedLines_;
        }
    } catch (...) {
        rows_.resize(rowStart);  // no half row
        failure_ = std::current_exception();
    }
}

}  // namespace gearspan::cli
