#pragma once

#include <pthread.h>

// While it lives, every new thread of the process asks for a stack larger than
// the address space, so the system refuses it: std::thread throws
// std::system_error as it does when threads run out. Threads already running
// are not touched.
class RefusedThreadStarts
{
public:
    RefusedThreadStarts();
    ~RefusedThreadStarts();
    RefusedThreadStarts(const RefusedThreadStarts &) = delete;
    RefusedThreadStarts &operator=(const RefusedThreadStarts &) = delete;

private:
    pthread_attr_t saved_;
};
