#include "CrashSignalStacks.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <new>

#include <dlfcn.h>
#include <pthread.h>
#include <sys/mman.h>

namespace {

std::atomic<bool> enabled{false};
constexpr std::size_t StackSize = CrashSignalStacks::StackSize;

// Gives the calling thread an alternate stack unless it has one; false when it
// has one already or the system refused.
bool installOnThisThread()
{
    stack_t existing = {};
    if (sigaltstack(nullptr, &existing) == 0 && (existing.ss_flags & SS_DISABLE) == 0)
        return false;
    void* memory = mmap(nullptr, StackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return false;
    stack_t stack = {};
    stack.ss_sp = memory;
    stack.ss_size = StackSize;
    if (sigaltstack(&stack, nullptr) == 0)
        return true;
    munmap(memory, StackSize);
    return false;
}

// The stack a thread set up for itself; taken down when the thread ends,
// however it ends (a return or pthread_exit, which unwinds).
class OwnStack
{
public:
    OwnStack() : memory_(installOnThisThread() ? current() : nullptr) {}
    ~OwnStack()
    {
        if (memory_ == nullptr)
            return;
        stack_t off = {};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        munmap(memory_, StackSize);
    }
    OwnStack(const OwnStack&) = delete;
    OwnStack& operator=(const OwnStack&) = delete;

private:
    static void* current()
    {
        stack_t stack = {};
        return sigaltstack(nullptr, &stack) == 0 ? stack.ss_sp : nullptr;
    }
    void* memory_;
};

struct Start
{
    void* (*routine)(void*);
    void* argument;
};

void* startWithOwnStack(void* start)
{
    const Start taken = *static_cast<Start*>(start);
    delete static_cast<Start*>(start);
    OwnStack stack;
    return taken.routine(taken.argument);
}

using CreateFunction = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

} // namespace

// A sanitizer whose run-time is linked into the program itself (clang's) has
// its pthread_create there, where RTLD_NEXT does not look. Every thread must
// still go through it, or the sanitizer knows nothing of the thread's stack.
extern "C" int __interceptor_pthread_create(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
    __attribute__((weak));

namespace {

CreateFunction systemCreate()
{
    if (__interceptor_pthread_create != nullptr)
        return __interceptor_pthread_create;
    static const auto next = reinterpret_cast<CreateFunction>(dlsym(RTLD_NEXT, "pthread_create"));
    return next;
}

} // namespace

namespace CrashSignalStacks {

void enable()
{
    enabled.store(true);
}

} // namespace CrashSignalStacks

extern "C" __attribute__((visibility("default"))) int pthread_create(pthread_t* thread,
                                                                    const pthread_attr_t* attributes,
                                                                    void* (*routine)(void*), void* argument) noexcept
{
    const CreateFunction create = systemCreate();
    if (create == nullptr)
        return EAGAIN;
    Start* start = enabled.load() ? new (std::nothrow) Start{routine, argument} : nullptr;
    if (start == nullptr)
        return create(thread, attributes, routine, argument);
    const int result = create(thread, attributes, &startWithOwnStack, start);
    if (result != 0)
        delete start;
    return result;
}
