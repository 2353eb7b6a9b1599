#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

class LookSession;

namespace WebsiteAreaLook {

// A website area of the saved resource in the middle of a 640 x 360 render
// window in a real window, its page drawn by the browser host that the area
// starts from `appFolder`; saved as `fileName` once the window's pixel at
// `probe` shows `colour`. False when the window or the area could not be made.
bool Save(LookSession &look, const QString &lmprPath, const QString &appFolder, QPoint probe, const QColor &colour,
          const QString &fileName);

} // namespace WebsiteAreaLook
