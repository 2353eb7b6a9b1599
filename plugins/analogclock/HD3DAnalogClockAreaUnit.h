#pragma once

#include "area/HClockPictureWidth.h"
#include "area/HTextureWakeup.h"
#include "area/IHD3DAreaUnit.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class HAnalogClockRender;

namespace Lumo {

// The area of an analog clock resource. A ticker thread of its own asks for a
// picture whenever the steady clock enters a new second; the texture thread has
// the clock painter paint the face and uploads it. The face is painted at the
// area's smaller side (the record's renderPixel).
//
// Threads: the ticker lives from construction to destruction, across restarts
// of the texture threads, and stops only on its own flag. The texture thread
// paints and uploads under the wake-up's lock, which AreaSizeChanged takes to
// write the record. The painter is made by the first Initializing, before the
// texture thread starts.
class HD3DAnalogClockAreaUnit : public IHD3DAreaUnit
{
    Q_OBJECT

public:
    // The ticker looks at the steady clock every pass; a test lengthens it
    // beyond its own time-out, so that only a wake ends the ticker in time.
    HD3DAnalogClockAreaUnit(int areaId, const char *lmprPath,
                            std::chrono::milliseconds pass = std::chrono::milliseconds(500));
    // Stops the texture thread and the ticker.
    ~HD3DAnalogClockAreaUnit() override;

    // Loads the record; an area without a stored aspect choice keeps its aspect ratio.
    void ParseFile(QString lmprPath) override;
    bool SingleResource() override;
    // Makes the painter on the first call, binds it to the record again and asks
    // for a picture at once.
    bool Initializing() override;
    // The settings dialog on the record: 1 once the accepted copy is saved and
    // assigned under the wake-up's lock, -1 otherwise, 0 without a record.
    int Edit() override;

protected:
    void UpdateTextrueThreadRunning() override;
    void UpdateTextrueThreadClosing() override;
    // The face follows the area's smaller side, at most 5000 pixels.
    void AreaSizeChanged(int width, int height) override;

private:
    void RunTicker();
    void PaintAndUpload();

    HTextureWakeup wakeup;
    HClockPictureWidth shown;
    std::unique_ptr<HAnalogClockRender> painter;
    // The ticker's own stop flag and sleep, so that a restart of the texture
    // threads never ends it.
    std::atomic<bool> tickerStop{false};
    const std::chrono::milliseconds tickerPass;
    std::mutex tickerMutex;
    std::condition_variable tickerWake;
    std::thread ticker;
};

} // namespace Lumo
