/*
 * Collects text in a fixed buffer and passes it to the stream when the next text does not fit or
 * on Flush. Once a write fails, Write does nothing more, so the first errno is kept and later text
 * is dropped.
 */
#include "buffered_writer.h"

#include <cerrno>
#include <cstring>

namespace gearspan::cli {

BufferedWriter::BufferedWriter(std::FILE* out, std::size_t bufferSize) : out_(out), buffer_(bufferSize) {}

void BufferedWriter::Write(std::string_view text)
{
    if (failed_ || text.empty())
        return;
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size()) {
        failed_ = true;
        errorNumber_ = errno;
    }
}

void BufferedWriter::Append(std::string_view text)
{
    // used_ stays within the buffer size, so this subtraction cannot wrap.
    if (text.size() > buffer_.size() - used_) {
        Write(std::string_view(buffer_.data(), used_));
        used_ = 0;
        // What was buffered has gone out first, so the direct write keeps the order.
        if (text.size() > buffer_.size()) {
            Write(text);
            return;
        }
    }
    std::memcpy(buffer_.data() + used_, text.data(), text.size());
    used_ += text.size();
}

bool BufferedWriter::Flush()
{
    Write(std::string_view(buffer_.data(), used_));
    used_ = 0;
    // After a failure the rest is dropped: nothing more can reach the stream.
    if (!failed_ && std::fflush(out_) != 0) {
        failed_ = true;
        errorNumber_ = errno;
    }
    return !failed_;
}

}  // namespace gearspan::cli
