#include "line_reader.h"

#include <cerrno>
#include <cstring>

namespace gearspan::cli {

LineReader::LineReader(std::FILE* in, std::size_t bufferSize) : in_(in), buffer_(bufferSize) {}

bool LineReader::Fill()
{
    begin_ = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), in_);
    if (end_ == 0) {
        atEnd_ = true;
        failed_ = std::ferror(in_) != 0;
        errorNumber_ = errno;
    }
    return end_ != 0;
}

bool LineReader::Next(std::string_view& line)
{
    longLine_.clear();
    bool gathering = false;  // part of the line already sits in longLine_
    for (;;) {
        if (begin_ == end_ && (atEnd_ || !Fill())) {
            if (!gathering || failed_)
                return false;
            line = longLine_;  // the last line, without a line feed
            return true;
        }
        const char* start = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        const char* feed = static_cast<const char*>(std::memchr(start, '\n', available));
        if (feed == nullptr) {
            longLine_.append(start, available);
            gathering = true;
            begin_ = end_;
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(feed - start);
        begin_ += length + 1;
        if (!gathering) {
            line = std::string_view(start, length);
        } else {
            longLine_.append(start, length);
            line = longLine_;
        }
        return true;
    }
}

}  // namespace gearspan::cli
