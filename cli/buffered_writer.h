// Writes to a stream through one large buffer and remembers the first
// write error.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace gearspan::cli {

class BufferedWriter {
public:
    explicit BufferedWriter(std::FILE* out, std::size_t bufferSize = std::size_t{1} << 20);

    void Append(std::string_view text)
    {
        buffer_.append(text);
        if (buffer_.size() >= limit_)
            Flush();
    }
    void Append(char c)
    {
        buffer_.push_back(c);
        if (buffer_.size() >= limit_)
            Flush();
    }

    // Hands everything buffered to the stream and flushes the stream.
    // False once any write has failed; errno tells the first cause.
    bool Flush();
    bool Failed() const { return failed_; }
    int ErrorNumber() const { return errorNumber_; }

private:
    std::FILE* out_;
    std::size_t limit_;
    std::string buffer_;
    bool failed_ = false;
    int errorNumber_ = 0;
};

}  // namespace gearspan::cli
