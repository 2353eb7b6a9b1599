/*
 * Gives a playout window a controller whose main canvas is created with a chosen application
 * folder.
 */
#include "LookPlayoutWindow.h"

#include "HD3DMainWindows.h"
#include "HD3DManagement.h"

namespace {

class FolderController : public Lumo::HD3DManagement
{
public:
    FolderController(QObject *parent, const QString &folder) : HD3DManagement(parent), folder(folder) {}
    // The threads must end here: once the base destructor runs, `folder` and the override of
    // NewMainCanvas are gone.
    ~FolderController() override { JoinRenderThreads(); }

protected:
    Lumo::HD3DMainWindows *NewMainCanvas() override
    {
        return new Lumo::HD3DMainWindows(this, GetZoomValue(), folder);
    }

private:
    QString folder;
};

} // namespace

LookPlayoutWindow::LookPlayoutWindow(const QString &applicationFolder)
    : window(&playList, nullptr, [this, applicationFolder](Lumo::StagecoreWindow *owner) {
          // `controller` is declared before `window`, so its null initialiser cannot overwrite
          // this pointer.
          controller = new FolderController(owner, applicationFolder);
          return controller;
      })
{
}
