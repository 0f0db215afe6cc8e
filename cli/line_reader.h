// Reads a stream line by line through one large buffer.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace gearspan::cli {

// Lines end at a line feed; a last line without one still counts, an empty
// rest after the last line feed does not. Only the current line is held: a
// line that fits the buffer is handed out in place, a longer one is gathered
// into a string of its own length (never cut).
class LineReader {
public:
    explicit LineReader(std::FILE* in, std::size_t bufferSize = std::size_t{1} << 20);

    // The next line without its line feed, valid until the next call.
    // False at the end of the input or on a read error (see Failed).
    bool Next(std::string_view& line);

    bool Failed() const { return failed_; }
    int ErrorNumber() const { return errorNumber_; }

private:
    bool Fill();

    std::FILE* in_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::string longLine_;
    bool atEnd_ = false;
    bool failed_ = false;
    int errorNumber_ = 0;
};

}  // namespace gearspan::cli
