#pragma once

#include <atomic>

namespace Lumo {

// An int that one thread writes while another reads it, copied and assigned like
// a plain int, so that it can live in a record that is copied by value.
class HAtomicInt {
public:
    HAtomicInt(int value = 0) : value_(value) {}
    HAtomicInt(const HAtomicInt &other) : value_(other.value_.load()) {}
    HAtomicInt &operator=(const HAtomicInt &other)
    {
        value_.store(other.value_.load());
        return *this;
    }
    HAtomicInt &operator=(int value)
    {
        value_.store(value);
        return *this;
    }
    operator int() const { return value_.load(); }

private:
    std::atomic<int> value_;
};

} // namespace Lumo
