/*
 * Chains two factories to give the canvas its folder: the window receives a lambda that makes the
 * controller, and the controller's override makes the canvas with the application folder.
 */
#include "LookProjectsPlayout.h"

#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "StagecoreWindow.h"

#include <LookSession.h>

namespace {

class LookCanvas : public Lumo::HD3DMainWindows
{
public:
    LookCanvas(QObject *parent, float scale) : HD3DMainWindows(parent, scale, LookSession::AppDir()) {}
};

class LookController : public Lumo::HD3DManagement
{
public:
    using HD3DManagement::HD3DManagement;
    // The engine's threads call the override: they end before this part goes.
    ~LookController() override { JoinRenderThreads(); }

protected:
    // The canvas takes the zoom as it stands at this call, with the controller as its parent.
    Lumo::HD3DMainWindows *NewMainCanvas() override { return new LookCanvas(this, GetZoomValue()); }
};

} // namespace

Lumo::StagecoreWindow *NewLookPlayoutWindow(QTreeWidget *playList, QWidget *parent)
{
    return new Lumo::StagecoreWindow(playList, parent,
                                     [](Lumo::StagecoreWindow *owner) { return new LookController(owner); });
}
