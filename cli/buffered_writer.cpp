#include "buffered_writer.h"

#include <cerrno>

namespace gearspan::cli {

BufferedWriter::BufferedWriter(std::FILE* out, std::size_t bufferSize) : out_(out), limit_(bufferSize)
{
    buffer_.reserve(bufferSize + 256);
}

bool BufferedWriter::Flush()
{
    if (!failed_) {
        const bool written = std::fwrite(buffer_.data(), 1, buffer_.size(), out_) == buffer_.size();
        if (!written || std::fflush(out_) != 0) {
            failed_ = true;
            errorNumber_ = errno;
        }
    }
    // After a failure the rest is dropped: nothing more can reach the stream.
    buffer_.clear();
    return !failed_;
}

}  // namespace gearspan::cli
