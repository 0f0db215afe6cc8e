#include "line_reader.h"

#include <sys/stat.h>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gearspan::cli {

LineReader::LineReader(int fd, std::size_t maxLineLength, std::size_t bufferSize)
    : fd_(fd), maxLineLength_(maxLineLength),
      // Room for the longest line, its line feed and a useful read after it.
      buffer_(std::max(bufferSize, 2 * (maxLineLength + 1)))
{
    struct stat status {};
    mayWait_ = fstat(fd, &status) != 0 || !S_ISREG(status.st_mode);
}

#if defined(_WIN32)
bool LineReader::InputIsReady() const
{
    // A pipe says how much it holds; a console or anything else counts as
    // not ready, which only hands out the rows computed so far a little early.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
    DWORD available = 0;
    return PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) != 0 && available > 0;
}

namespace {

long ReadSome(int fd, char* into, std::size_t size)
{
    // _read takes an unsigned count; a buffer's worth fits easily.
    constexpr std::size_t MaxRead = 1u << 30;
    return _read(fd, into, static_cast<unsigned>(size < MaxRead ? size : MaxRead));
}

}  // namespace
#else
bool LineReader::InputIsReady() const
{
    pollfd request{fd_, POLLIN, 0};
    return poll(&request, 1, 0) != 0;
}

namespace {

long ReadSome(int fd, char* into, std::size_t size) { return static_cast<long>(read(fd, into, size)); }

}  // namespace
#endif

void LineReader::Fill()
{
    // Keep only the unread part, at the front.
    if (begin_ != 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        scanned_ -= begin_;
        begin_ = 0;
    }
    if (mayWait_ && onWaiting_ && !InputIsReady())
        onWaiting_();
    for (;;) {
        const long count = ReadSome(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (count > 0) {
            end_ += static_cast<std::size_t>(count);
            return;
        }
        if (count < 0 && errno == EINTR)
            continue;
        atEnd_ = true;
        if (count < 0) {
            failed_ = true;
            errorNumber_ = errno;
        }
        return;
    }
}

bool LineReader::Exceeds(const char* start, std::size_t length) const
{
    // One final carriage return is no part of the line's text (a CRLF file's
    // lines are as long as the same file's with LF alone).
    if (length > 0 && start[length - 1] == '\r')
        --length;
    return length > maxLineLength_;
}

bool LineReader::Next(InputLine& line)
{
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const char* feed = static_cast<const char*>(std::memchr(buffer_.data() + scanned_, '\n', end_ - scanned_));
        if (feed != nullptr) {
            const auto length = static_cast<std::size_t>(feed - start);
            line.tooLong = skipping_ || Exceeds(start, length);
            line.text = line.tooLong ? std::string_view() : std::string_view(start, length);
            skipping_ = false;
            begin_ += length + 1;
            scanned_ = begin_;
            return true;
        }
        scanned_ = end_;
        if (skipping_ || Exceeds(start, end_ - begin_)) {
            // Too long already: drop what is held of it and pass over the rest.
            skipping_ = true;
            begin_ = scanned_ = end_;
        }
        if (atEnd_) {
            if (failed_)
                return false;
            if (skipping_) {
                skipping_ = false;
                line = {std::string_view(), true};
                return true;
            }
            if (begin_ == end_)
                return false;
            // Held whole, so no longer than the limit (with a final CR at most).
            line = {std::string_view(buffer_.data() + begin_, end_ - begin_), false};
            begin_ = scanned_ = end_;
            return true;
        }
        Fill();
    }
}

}  // namespace gearspan::cli
