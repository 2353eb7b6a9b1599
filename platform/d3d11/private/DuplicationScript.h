#pragma once

#include "DuplicationSource.h"

#include <QImage>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace D3D11Soft {

// One frame of a declared script: a failure AcquireNextFrame returns instead,
// or the desktop image after the frame (null keeps the last) and its regions.
struct ScriptedFrame {
    HRESULT result = S_OK;
    QImage desktop;
    DuplicationRects rects;
};

// The frames that duplications play in place of the X display while a test has
// declared them, and the count of frames released, which tests wait for.
// Guarded by its mutex: the test thread appends, capture threads take.
class DuplicationScript
{
public:
    // The declared script, or null while none is.
    static std::shared_ptr<DuplicationScript> Current();
    static void Declare(const std::vector<ScriptedFrame> &frames);
    static void Forget();

    void append(const std::vector<ScriptedFrame> &frames);
    // The next frame; false when none came within timeoutMs.
    bool take(unsigned timeoutMs, ScriptedFrame *frame);
    void frameReleased();
    bool waitForReleased(int count, int timeoutMs);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<ScriptedFrame> frames_;
    int released_ = 0;
};

// Plays the declared script.
class ScriptedDuplicationSource final : public DuplicationSource
{
public:
    explicit ScriptedDuplicationSource(std::shared_ptr<DuplicationScript> script) : script_(std::move(script)) {}
    HRESULT next(unsigned timeoutMs, TextureStorage &image, DuplicationRects *rects) override;
    void released() override { script_->frameReleased(); }

private:
    std::shared_ptr<DuplicationScript> script_;
};

} // namespace D3D11Soft
