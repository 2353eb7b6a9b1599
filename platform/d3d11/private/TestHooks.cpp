/*
 * Gives tests a way to steer the D3D11 implementation and look inside it. The steering functions
 * translate the test's own structs and pass them to process-wide state such as HookState,
 * DuplicationScript and PresentSinks. The reading functions cast an interface back to its
 * implementing class and copy texels or bytes out, returning an empty result when the cast or the
 * slice does not fit.
 */
#include "D3D11TestHooks.h"

#include "Buffer.h"
#include "DuplicationScript.h"
#include "HookState.h"
#include "KeptFrameSink.h"
#include "ShaderResourceView.h"
#include "SharedSegment.h"
#include "TextureImage.h"
#include "DrawWorkers.h"
#include "WorkerPool.h"
#include "Texture2D.h"
#include "XcbDesktopGrab.h"
#include "XcbWindowSink.h"

#include <cstring>

using namespace D3D11Soft;

namespace D3D11Test {

void CapFeatureLevel(D3D_FEATURE_LEVEL level)
{
    HookState::SetFeatureLevelCap(level);
}

void FailNextCalls(const char *call, HRESULT result, int times)
{
    HookState::PlanFailure(call, result, times);
}

void DeclareOutputs(const std::vector<Output> &outputs)
{
    std::vector<DeclaredOutput> declared;
    for (const Output &o : outputs)
        declared.push_back({o.deviceName, o.desktop, o.primary, o.rotation});
    HookState::SetDeclaredOutputs(declared);
}

void ScriptDuplication(const std::vector<DuplicationFrame> &frames)
{
    std::vector<ScriptedFrame> scripted;
    for (const DuplicationFrame &f : frames)
        scripted.push_back({f.result, f.desktop, {f.moves, f.dirty}});
    DuplicationScript::Declare(scripted);
}

bool WaitForReleasedFrames(int count, int timeoutMs)
{
    // The local shared pointer keeps the script alive through the wait, even if it is forgotten
    // meanwhile. With no script the answer is false at once.
    const std::shared_ptr<DuplicationScript> script = DuplicationScript::Current();
    return script && script->waitForReleased(count, timeoutMs);
}

void AllowSharedMemoryGrabs(bool allowed)
{
    // The setting is read when a grab is created, so grabs that already exist keep the method they
    // chose.
    XcbDesktopGrab::SetSharedMemoryAllowed(allowed);
}

void SetDrawWorkers(int workers)
{
    SetDrawWorkerCount(workers);
}

int DrawWorkers()
{
    // The qualification is needed: inside this namespace the plain name means this function
    // itself.
    return D3D11Soft::DrawWorkers().threadCount();
}

std::string SharedSegmentName(HANDLE handle)
{
    return SharedSegment::Name(handle);
}

int SharedSegmentsMade()
{
    return SharedSegment::MadeSoFar();
}

void RemoveOrphanedSharedSegments()
{
    SharedSegment::RemoveOrphans();
}

void Reset()
{
    HookState::Reset();
    DuplicationScript::Forget();
    XcbDesktopGrab::SetSharedMemoryAllowed(true);
}

void KeepPresentedFrames(HWND window)
{
    // SwapChain prefers a registered sink, so while this one is in place the window itself is not
    // painted by Present.
    PresentSinks::Register(window, std::make_shared<KeptFrameSink>());
}

void StopKeepingPresentedFrames(HWND window)
{
    PresentSinks::Unregister(window);
}

QImage LastPresentedFrame(HWND window)
{
    // The cast gives null both when nothing is registered and when the sink is of another kind;
    // either way the test gets a null image.
    auto sink = std::dynamic_pointer_cast<KeptFrameSink>(PresentSinks::Registered(window));
    return sink ? sink->lastFrame().convertToFormat(QImage::Format_ARGB32) : QImage();
}

bool WindowShowsLastFrame(HWND window)
{
    const std::shared_ptr<XcbWindowSink> sink = XcbWindowSink::ForWindow(window);
    return sink && sink->showsLastFrame();
}

std::vector<std::uint8_t> ReadBuffer(ID3D11Buffer *buffer)
{
    auto *own = dynamic_cast<Buffer *>(buffer);
    return own ? std::vector<std::uint8_t>(own->bytes(), own->bytes() + own->size()) : std::vector<std::uint8_t>();
}

PlaneTexels ReadView(ID3D11ShaderResourceView *view, int slice)
{
    auto *own = dynamic_cast<ShaderResourceView *>(view);
    if (!own || slice < 0 || slice >= own->sliceCount())
        return {};
    const PlaneLayout &layout = own->layout();
    PlaneTexels texels{layout.width, layout.height, layout.bytesPerTexel, {}};
    const std::size_t rowBytes = std::size_t(layout.width) * layout.bytesPerTexel;
    texels.bytes.resize(rowBytes * layout.height);
    // Rows are copied one at a time because the storage pads them, while the result is tightly
    // packed. The slice counts from the view's first: slice 1 of a view starting at 2 reads slice
    // 3 of the texture.
    for (int y = 0; y < layout.height; ++y)
        std::memcpy(texels.bytes.data() + y * rowBytes,
                    own->texture().storage().row(own->firstSlice() + slice, own->plane(), y), rowBytes);
    return texels;
}

QImage ReadTexture(ID3D11Texture2D *texture, int slice)
{
    auto *own = dynamic_cast<Texture2D *>(texture);
    if (!own || slice < 0 || slice >= own->storage().sliceCount())
        return QImage();
    return SliceImage(own->storage(), slice);
}

} // namespace D3D11Test
