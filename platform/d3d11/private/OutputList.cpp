#include "OutputList.h"

#include "HookState.h"

#include <QGuiApplication>
#include <QScreen>

namespace D3D11Soft {

namespace {

DXGI_OUTPUT_DESC Describe(const QString &name, const QRect &rect, HMONITOR monitor,
                          DXGI_MODE_ROTATION rotation = DXGI_MODE_ROTATION_IDENTITY)
{
    DXGI_OUTPUT_DESC desc = {};
    const int length = name.left(31).toWCharArray(desc.DeviceName);
    desc.DeviceName[length] = 0;
    desc.DesktopCoordinates = {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    desc.AttachedToDesktop = TRUE;
    desc.Rotation = rotation;
    desc.Monitor = monitor;
    return desc;
}

QString DisplayName(int index)
{
    return QStringLiteral("\\\\.\\DISPLAY%1").arg(index + 1);
}

// Desktop coordinates are in device pixels.
QRect DevicePixels(const QScreen &screen)
{
    const QRect logical = screen.geometry();
    const qreal ratio = screen.devicePixelRatio();
    return QRect(qRound(logical.x() * ratio), qRound(logical.y() * ratio), qRound(logical.width() * ratio),
                 qRound(logical.height() * ratio));
}

HMONITOR PrimaryMonitor()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? reinterpret_cast<HMONITOR>(QGuiApplication::primaryScreen())
               : nullptr;
}

// Declared outputs that are not primary get small handles no screen pointer can equal.
HMONITOR SyntheticMonitor(int index)
{
    return reinterpret_cast<HMONITOR>(std::uintptr_t(index + 1) * 0x10);
}

} // namespace

std::vector<DXGI_OUTPUT_DESC> CurrentOutputs()
{
    std::vector<DXGI_OUTPUT_DESC> outputs;
    const std::vector<DeclaredOutput> declared = HookState::DeclaredOutputs();
    if (!declared.empty()) {
        for (std::size_t i = 0; i < declared.size(); ++i) {
            const DeclaredOutput &d = declared[i];
            const HMONITOR monitor = d.primary && PrimaryMonitor() ? PrimaryMonitor() : SyntheticMonitor(int(i));
            outputs.push_back(Describe(d.deviceName, d.desktop, monitor, d.rotation));
        }
        return outputs;
    }
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return outputs;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i)
        outputs.push_back(Describe(DisplayName(i), DevicePixels(*screens[i]), reinterpret_cast<HMONITOR>(screens[i])));
    return outputs;
}

} // namespace D3D11Soft
