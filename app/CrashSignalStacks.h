#pragma once

#include <cstddef>

// An alternate signal stack belongs to one thread. So that the crash handler
// also runs on a thread that overflowed its own stack, every thread the
// program starts after enable() gets one of its own: the program's
// pthread_create, which every library of the process calls, hands the thread
// to the system with a start that sets the stack up first and frees it when the
// thread ends. A thread that already has one (a sanitizer's) keeps it.
namespace CrashSignalStacks {

constexpr std::size_t StackSize = 256 * 1024;

void enable();

} // namespace CrashSignalStacks
