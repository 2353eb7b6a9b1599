#pragma once

#include <cstddef>
#include <cstdint>

// A fixed-size text that a signal handler can build without allocating.
// Text past the capacity is dropped and the buffer reports that it overflowed.
class CrashTextBuffer
{
public:
    static constexpr std::size_t Capacity = 4352;

    void clear();
    void append(const char* text);
    void appendDecimal(long long value, int minDigits = 1);
    void appendHex(std::uintptr_t value, int digits);

    const char* text() const { return data_; }
    std::size_t length() const { return length_; }
    bool overflowed() const { return overflowed_; }

private:
    void appendChar(char c);

    char data_[Capacity] = {};
    std::size_t length_ = 0;
    bool overflowed_ = false;
};
