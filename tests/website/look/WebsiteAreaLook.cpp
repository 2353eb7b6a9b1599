/*
 * Renders one website area in a live window until a chosen pixel has the expected colour, then
 * saves the last picture taken. The unit is adopted and given its corners before its update thread
 * starts.
 */
#include "WebsiteAreaLook.h"

#include "HD3DAreaBase.h"
#include "HD3DWebsiteAreaUnit.h"

#include <LookCanvasWindow.h>
#include <LookFrames.h>
#include <LookSession.h>
#include <LookSurface.h>

#include <QFile>

namespace WebsiteAreaLook {

bool Save(LookSession &look, const QString &lmprPath, const QString &appFolder, QPoint probe, const QColor &colour,
          const QString &fileName)
{
    const QSize size(640, 360);
    LookSurface surface(size);
    if (!surface.ShowOnScreen())
        return false;
    LookCanvasWindow window(surface.Handle(), size, appFolder);
    if (FAILED(window.Start()))
        return false;
    Lumo::HD3DWebsiteAreaUnit unit(1, QFile::encodeName(lmprPath).constData());
    if (!window.Adopt(unit))
        return false;
    // Position 80, 45 and size 480 x 270 leave equal margins in the 640 x 360 window: 80 + 480 +
    // 80 = 640.
    DirectX::XMFLOAT4X4 corners = LookCanvasWindow::Box(80, 45, 480, 270);
    unit.UpdateAreaSize(&corners, true, false);
    window.SetUnitItems({&unit});
    unit.StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    const auto render = [&] { window.UpdateFrame(Lumo::HD3DAreaBase::GetSysTimeNano(), false); };
    QImage shown;
    LookFrames::ShowUntil(surface.Handle(), render, [&] {
        shown = surface.Shown();
        return shown.pixelColor(probe) == colour;
    });
    // The window lets go of the unit first, so no frame draws it while its thread shuts down.
    window.SetUnitItems({});
    unit.ExitUpdateTextrueThread();
    return look.Save(shown, fileName);
}

} // namespace WebsiteAreaLook
