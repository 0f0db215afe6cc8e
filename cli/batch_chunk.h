// A run of consecutive input lines that one thread computes, with the rows
// computed for them.
#pragma once

#include "batch_row.h"
#include "line_reader.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace gearspan::cli {

class BatchChunk {
public:
    static constexpr std::size_t MaxLines = 1024;
    static constexpr std::size_t TextBytesBeforeFull = std::size_t{256} << 10;

    // Starts an empty chunk whose first line is input line `firstLineNumber`
    // (counted from 1). Keeps the memory taken so far for reuse.
    void Reset(std::uint64_t firstLineNumber);

    // Copies the line in.
    void Add(const InputLine& line);
    bool Empty() const { return lines_.empty(); }
    bool Full() const { return lines_.size() >= MaxLines || text_.size() >= TextBytesBeforeFull; }

    // Computes the rows of all lines in order. Never throws: a failure that
    // is not a calculation error (memory running out) stops the chunk, and
    // the rows of the lines before it stay.
    void Compute(const RowSettings& settings) noexcept;

    std::string_view Rows() const { return rows_; }
    bool AnyRequestFailed() const { return anyRequestFailed_; }
    // Set when Compute stopped early; then ComputedLines() < line count.
    const std::exception_ptr& Failure() const { return failure_; }
    std::size_t ComputedLines() const { return computedLines_; }
    std::uint64_t FirstLineNumber() const { return firstLineNumber_; }
    std::size_t LineCount() const { return lines_.size(); }

private:
    struct LineEntry {
        std::uint32_t offset;
        std::uint32_t length;
        bool tooLong;
    };

    std::uint64_t firstLineNumber_ = 1;
    std::string text_;
    std::vector<LineEntry> lines_;
    std::string rows_;
    std::size_t computedLines_ = 0;
    bool anyRequestFailed_ = false;
    std::exception_ptr failure_;
};

}  // namespace gearspan::cli
