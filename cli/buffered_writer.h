// Writes to a stream through one buffer of fixed size and remembers the
// first write error.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

namespace gearspan::cli {

// Appending never allocates: the buffer is taken once, so that results can
// still be written out when memory has run out.
class BufferedWriter {
public:
    explicit BufferedWriter(std::FILE* out, std::size_t bufferSize = std::size_t{1} << 20);

    void Append(std::string_view text);

    // Hands everything buffered to the stream and flushes the stream.
    // False once any write has failed; ErrorNumber tells the first cause.
    bool Flush();
    bool Failed() const { return failed_; }
    int ErrorNumber() const { return errorNumber_; }

private:
    void Write(std::string_view text);

    std::FILE* out_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
    int errorNumber_ = 0;
};

}  // namespace gearspan::cli
