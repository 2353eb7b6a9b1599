#pragma once

#include "area/HClockPictureWidth.h"
#include "area/HTextureWakeup.h"
#include "area/IHD3DAreaUnit.h"

#include <memory>

class HDigitalClockRender;

namespace Lumo {

// The area of a digital clock resource. Its texture thread has the clock painter
// paint a picture and uploads it: once at start and on every engine second, or,
// with the custom time format (which shows milliseconds), whenever the time of
// day has moved on. The mode is chosen when the thread starts.
//
// Threads: the engine's thread constructs, starts, ticks and stops the unit; the
// texture thread paints and uploads under the wake-up's lock, which writes to
// the record take too. The painter is made by the first Initializing, before
// the texture thread starts.
class HD3DDigitalClockAreaUnit : public IHD3DAreaUnit
{
    Q_OBJECT

public:
    HD3DDigitalClockAreaUnit(int areaId, const char *lmprPath);
    // Stops the texture thread, whose body belongs to this class.
    ~HD3DDigitalClockAreaUnit() override;

    bool SingleResource() override;
    // Makes the painter on the first call, binds it to the record again and asks
    // for a picture at once.
    bool Initializing() override;
    void TimerSecondChanging() override;
    // The settings dialog on the record: 1 once the accepted copy is saved and
    // assigned under the wake-up's lock, -1 otherwise, 0 without a record.
    int Edit() override;

protected:
    void UpdateTextrueThreadRunning() override;
    void UpdateTextrueThreadClosing() override;

private:
    void RunFree();
    void PaintAndUpload();

    HTextureWakeup wakeup;
    HClockPictureWidth shown;
    std::unique_ptr<HDigitalClockRender> painter;
};

} // namespace Lumo
