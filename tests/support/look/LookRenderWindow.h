#pragma once

#include "HD3DWindows.h"

#include <QSize>
#include <QString>

// A render window of the look programs: it presents into `window` at `size`, and
// `folder` stands for the application folder (the effect and the plug-ins).
class LookRenderWindow : public Lumo::HD3DWindows
{
public:
    LookRenderWindow(HWND window, const QSize &size, const QString &folder);

    HRESULT Start() { return InitDevice(nullptr, false); }
};
