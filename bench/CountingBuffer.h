// A stream buffer that counts the bytes written to it and throws them away: the export
// benchmarks measure the writers, not the disk.
#pragma once

#include <cstddef>
#include <streambuf>

class CountingBuffer : public std::streambuf {
public:
    std::size_t bytes = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += static_cast<std::size_t>(n);
        return n;
    }
    int overflow(int c) override {
        ++bytes;
        return c;
    }
};
