#pragma once

#include "StagecoreWindow.h"

#include <QString>
#include <QTreeWidget>

namespace Lumo {
class HD3DManagement;
}

// A real playout window whose canvas takes its plug-ins and shader effect from
// the given application folder instead of the look program's own folder.
class LookPlayoutWindow
{
public:
    explicit LookPlayoutWindow(const QString &applicationFolder);

    Lumo::StagecoreWindow &Window() { return window; }
    Lumo::HD3DManagement &Controller() { return *controller; }

private:
    QTreeWidget playList;
    Lumo::HD3DManagement *controller = nullptr;
    Lumo::StagecoreWindow window;
};
