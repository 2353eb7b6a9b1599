/*
 * Draws a second output's frames on a thread of its own, in step with a caller that does other
 * work meanwhile. Begin posts a frame time and raises `due`; Loop picks it up, draws, then clears
 * `due`, which is what Wait blocks on. `frameTime`, `due` and `exit` are shared and touched only
 * under `mutex`, with one condition variable signalling in both directions. Start has to succeed
 * before a frame is asked for: without the thread nothing clears `due`, and Wait would block for
 * good.
 */
#include "DeputyPair.h"

#include "area/IHD3DAreaUnit.h"

#include <QCoreApplication>

namespace {

void RoutePixels(void *user, int id, int format, int width, int height, void **planes, int *pitches, int pageWidth,
                 int pageHeight)
{
    static_cast<Lumo::HD3DDeputyWindows *>(user)->CreateTextureAndUpdateData(id, format, width, height, planes,
                                                                            pitches, pageWidth, pageHeight);
}

// The benchmark's canvas puts its areas at (0, 0) without the canvas margin,
// so the screen starts 300 pixels before the simulated screen space.
constexpr float kMargin = 300.0f;

DirectX::XMFLOAT4X4 Rectangle(float left, float top, float width, float height)
{
    return {left, top, 0, 1, left + width, top, 0, 1, left + width, top + height, 0, 1, left, top + height, 0, 1};
}

Lumo::HSimulativeArea WholeScreen(int width, int height)
{
    Lumo::HSimulativeArea area;
    // For a canvas 1920 wide the corners run from x = -300 to 1620; area.x carries the same shift.
    area.vertex.matrix = Rectangle(-kMargin, -kMargin, float(width), float(height));
    area.x = area.y = -int(kMargin);
    area.width = width;
    area.height = height;
    return area;
}

} // namespace

// A deputy presenting into a window handle the device keeps frames for, with
// the program's effect wherever the benchmark runs from.
class DeputyPair::Output : public Lumo::HD3DDeputyWindows
{
public:
    explicit Output(HWND window)
        : HD3DDeputyWindows(nullptr, 2, QCoreApplication::applicationDirPath() + "/../bin")
        , window(window)
    {
    }

protected:
    HRESULT CreateOutputWindow(QWidget *, bool) override
    {
        windowHandle = window;
        return S_OK;
    }

private:
    HWND window;
};

DeputyPair::DeputyPair(int width, int height, HWND window)
    : output(new Output(window))
{
    DXGI_OUTPUT_DESC desc = {};
    desc.DesktopCoordinates = RECT{0, 0, width, height};
    output->Init(nullptr, &desc);
    project.areas = {WholeScreen(width, height)};
    project.mappingAreas = project.areas;
    output->SetProject(&project);
}

DeputyPair::~DeputyPair()
{
    if (thread.joinable()) {
        {
            // Set under the lock, so the flag cannot change between Loop's test of it and its
            // sleep, which would lose the wake-up.
            const std::lock_guard<std::mutex> guard(mutex);
            exit = true;
        }
        changed.notify_all();
        thread.join();
    }
    // Loop draws through the output, so it is deleted only after the join.
    delete output;
}

bool DeputyPair::Start(const std::vector<Lumo::IHD3DAreaUnit *> &units)
{
    if (FAILED(output->Start(nullptr, false, false)))
        return false;
    const QSize size = output->GetOutputSize();
    output->SetSimulativeScreen(Rectangle(0, 0, float(size.width()), float(size.height())), false, false, 0, 0);
    for (Lumo::IHD3DAreaUnit *unit : units)
        unit->StartUpdateTextrueThread(output, nullptr, RoutePixels, nullptr);
    output->InsertUnitItems(units, -1, true);
    thread = std::thread([this] { Loop(); });
    return true;
}

void DeputyPair::Begin(qint64 now)
{
    {
        const std::lock_guard<std::mutex> guard(mutex);
        frameTime = now;
        due = true;
    }
    changed.notify_all();
}

void DeputyPair::Wait()
{
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return !due; });
}

void DeputyPair::Loop()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return due || exit; });
        if (exit)
            return;
        const qint64 now = frameTime;
        // Drawing runs unlocked, so Begin's caller is not held up; `due` stays true meanwhile and
        // keeps Wait blocked until UpdateFrame has returned.
        lock.unlock();
        output->UpdateFrame(now, false);
        lock.lock();
        due = false;
        changed.notify_all();
    }
}
