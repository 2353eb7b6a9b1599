#pragma once

#include <LookAreaFolder.h>
#include <LookRenderWindow.h>
#include <LookSurface.h>

#include <QString>

#include <atomic>
#include <memory>

namespace Lumo {
class IHD3DAreaUnitBase;
}
namespace Reelcore {
class Reelrunner;
}
class LookSession;

// A render window with one area that shows what a media player holds: the
// look programs of the player start it on a source and capture the window.
class PlayerAreaLook
{
public:
    PlayerAreaLook(const QSize &surfaceSize);
    ~PlayerAreaLook();

    // False (and said on stdout) when the window or its area could not be made.
    bool Ready() const { return ready; }
    QString WorkFolder() const { return work.Path(); }
    // Plays the source held at startMs, as a paused playlist entry does.
    void Hold(const QByteArray &source, qint64 startMs);
    // Saves the window once the held frame is on screen; false when it never came.
    bool Capture(LookSession &look, const QString &fileName);

private:
    static void ShowFrame(void *user, void *frame, bool reopen, bool decoderFlag);
    void Render();

    LookAreaFolder work;
    LookSurface surface;
    std::unique_ptr<LookRenderWindow> window;
    Lumo::IHD3DAreaUnitBase *unit = nullptr;
    std::unique_ptr<Reelcore::Reelrunner> player;
    std::atomic<int> frames{0};
    bool ready = false;
};
