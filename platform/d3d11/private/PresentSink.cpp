/*
 * Keeps one process-wide map from window to present sink, with a mutex around each access.
 * Registering a window again replaces its sink. Registered returns a shared pointer, so a sink
 * already fetched by a presenting thread survives an Unregister on another.
 */
#include "PresentSink.h"

#include <map>
#include <mutex>

namespace D3D11Soft {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<HWND, std::shared_ptr<PresentSink>> sinks;
};

Registry &TheRegistry()
{
    // Built on first use; C++ constructs it once even when threads race here.
    static Registry registry;
    return registry;
}

} // namespace

void PresentSinks::Register(HWND window, std::shared_ptr<PresentSink> sink)
{
    std::lock_guard<std::mutex> guard(TheRegistry().mutex);
    TheRegistry().sinks[window] = std::move(sink);
}

void PresentSinks::Unregister(HWND window)
{
    std::lock_guard<std::mutex> guard(TheRegistry().mutex);
    TheRegistry().sinks.erase(window);
}

std::shared_ptr<PresentSink> PresentSinks::Registered(HWND window)
{
    std::lock_guard<std::mutex> guard(TheRegistry().mutex);
    auto found = TheRegistry().sinks.find(window);
    return found == TheRegistry().sinks.end() ? nullptr : found->second;
}

} // namespace D3D11Soft
