/*
 * Feeds declared frames to output duplications through one process-wide script. Declare queues
 * frames, a ScriptedDuplicationSource takes them one at a time, and each release is counted so
 * that another thread can wait for it. One mutex guards the pointer to the current script, and
 * each script has its own for its queue and count.
 */
#include "DuplicationScript.h"

#include "TextureStorage.h"

#include <chrono>

namespace D3D11Soft {

namespace {

struct Declared {
    std::mutex mutex;
    std::shared_ptr<DuplicationScript> script;
};

Declared &TheDeclared()
{
    static Declared declared;
    return declared;
}

} // namespace

std::shared_ptr<DuplicationScript> DuplicationScript::Current()
{
    std::lock_guard<std::mutex> guard(TheDeclared().mutex);
    return TheDeclared().script;
}

void DuplicationScript::Declare(const std::vector<ScriptedFrame> &frames)
{
    std::shared_ptr<DuplicationScript> script;
    {
        std::lock_guard<std::mutex> guard(TheDeclared().mutex);
        if (!TheDeclared().script)
            TheDeclared().script = std::make_shared<DuplicationScript>();
        script = TheDeclared().script;
    }
    // Appends through a shared copy after the global lock is gone, so the two mutexes are not held
    // together.
    script->append(frames);
}

void DuplicationScript::Forget()
{
    std::lock_guard<std::mutex> guard(TheDeclared().mutex);
    // Drops only the global reference; sources already made keep their script and its remaining
    // frames.
    TheDeclared().script.reset();
}

void DuplicationScript::append(const std::vector<ScriptedFrame> &frames)
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        frames_.insert(frames_.end(), frames.begin(), frames.end());
    }
    // Takers and release waiters share this condition variable, so waking just one could pick the
    // wrong kind.
    changed_.notify_all();
}

bool DuplicationScript::take(unsigned timeoutMs, ScriptedFrame *frame)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !frames_.empty(); }))
        return false;
    *frame = std::move(frames_.front());
    frames_.pop_front();
    return true;
}

void DuplicationScript::frameReleased()
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        ++released_;
    }
    changed_.notify_all();
}

bool DuplicationScript::waitForReleased(int count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The count runs from the script's creation and is not reset by waiting.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return released_ >= count; });
}

HRESULT ScriptedDuplicationSource::next(unsigned timeoutMs, TextureStorage &image, DuplicationRects *rects)
{
    ScriptedFrame frame;
    if (!script_->take(timeoutMs, &frame))
        return DXGI_ERROR_WAIT_TIMEOUT;
    // A scripted failure uses up its frame but leaves image and rects untouched.
    if (FAILED(frame.result))
        return frame.result;
    const PlaneLayout &plane = image.plane(0);
    if (!frame.desktop.isNull()) {
        // On little-endian machines ARGB32 lies in memory as B, G, R, A, matching the image.
        // Scaling ignores the aspect ratio, so the copy fills the whole plane.
        const QImage desktop = frame.desktop.convertToFormat(QImage::Format_ARGB32)
                                   .scaled(plane.width, plane.height);
        image.writeRect(0, 0, 0, 0, plane.width, plane.height, desktop.constBits(),
                        std::size_t(desktop.bytesPerLine()));
    }
    *rects = std::move(frame.rects);
    return S_OK;
}

} // namespace D3D11Soft
