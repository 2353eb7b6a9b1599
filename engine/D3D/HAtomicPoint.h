#pragma once

#include <atomic>
#include <type_traits>

namespace Lumo {

// A two-float point that one thread writes and another reads, lock-free with
// every compiler. A plain std::atomic of a four-byte-aligned eight-byte point
// is lock-free for gcc but not for clang, which then calls the atomic library
// (a lock) on every access; keeping the point in an eight-byte-aligned copy
// lets both compilers load and store it as one word.
template <class Point>
class HAtomicPoint
{
public:
    HAtomicPoint(Point point = Point{}) noexcept : value_(Aligned{point}) {}
    HAtomicPoint(const HAtomicPoint &) = delete;
    HAtomicPoint &operator=(const HAtomicPoint &) = delete;

    Point operator=(Point point) noexcept { value_.store(Aligned{point}); return point; }
    operator Point() const noexcept { return value_.load().point; }

private:
    struct alignas(sizeof(Point)) Aligned
    {
        Point point;
    };
    static_assert(std::is_trivially_copyable<Point>::value, "the point travels by its bytes");
    // is_always_lock_free looks at the size alone; clang also needs the
    // alignment to match it before it stores the value inline.
    static_assert(sizeof(Aligned) == sizeof(Point) && alignof(Aligned) == sizeof(Aligned), "one aligned word");
    static_assert(std::atomic<Aligned>::is_always_lock_free, "lock-free on this target");

    std::atomic<Aligned> value_;
};

} // namespace Lumo
