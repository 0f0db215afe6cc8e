// Reads a file descriptor line by line through one buffer of fixed size.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace gearspan::cli {

struct InputLine {
    std::string_view text;  // without its line feed; empty when too long
    bool tooLong = false;   // longer than the reader's limit: skipped unread
};

// Lines end at a line feed; a last line without one still counts, an empty
// rest after the last line feed does not. Memory stays fixed: a line longer
// than `maxLineLength` bytes (a final carriage return not counted) is
// reported as too long and its bytes are passed over, never held. Reads take what is available, so a line is
// handed out as soon as its line feed has arrived.
class LineReader {
public:
    LineReader(int fd, std::size_t maxLineLength, std::size_t bufferSize = std::size_t{1} << 20);

    // Called before a read that would wait for more input (never for a
    // regular file, whose reads do not wait): the moment to hand out what
    // has been computed so far.
    void OnWaitingForInput(std::function<void()> handler) { onWaiting_ = std::move(handler); }

    // The next line, its text valid until the next call. False at the end
    // of the input or on a read error (see Failed).
    bool Next(InputLine& line);

    bool Failed() const { return failed_; }
    int ErrorNumber() const { return errorNumber_; }

private:
    void Fill();
    bool InputIsReady() const;
    // Whether a line of `length` bytes at `start` is longer than the limit.
    bool Exceeds(const char* start, std::size_t length) const;

    int fd_;
    std::size_t maxLineLength_;
    bool mayWait_;  // reads can block: a pipe, a terminal or a socket
    std::function<void()> onWaiting_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;    // start of the unread part
    std::size_t scanned_ = 0;  // end of the part known to hold no line feed
    std::size_t end_ = 0;
    bool skipping_ = false;  // passing over the rest of a too-long line
    bool atEnd_ = false;
    bool failed_ = false;
    int errorNumber_ = 0;
};

}  // namespace gearspan::cli
