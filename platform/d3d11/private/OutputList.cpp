#include "OutputList.h"

#include "HookState.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>

#include <mutex>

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

// Declared outputs that are not primary get small handles no screen pointer can equal.
HMONITOR SyntheticMonitor(int index)
{
    return reinterpret_cast<HMONITOR>(std::uintptr_t(index + 1) * 0x10);
}

QGuiApplication *GuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance());
}

bool OnGuiThread()
{
    QGuiApplication *application = GuiApplication();
    return application && QThread::currentThread() == application->thread();
}

// The screens as the GUI thread last saw them. Qt's screen objects belong to
// that thread, which changes and deletes them on a hot-plug, while capture
// threads enumerate outputs too: those read this copy and never a screen.
// Only the GUI thread takes the copy, at start-up and on every screen change.
class ScreenSnapshot
{
public:
    static ScreenSnapshot &Instance()
    {
        static ScreenSnapshot snapshot;
        return snapshot;
    }

    // GUI thread only.
    void Refresh()
    {
        Track();
        std::vector<DXGI_OUTPUT_DESC> screens;
        const QList<QScreen *> current = QGuiApplication::screens();
        for (int i = 0; i < current.size(); ++i) {
            const HMONITOR monitor = reinterpret_cast<HMONITOR>(current[i]);
            screens.push_back(Describe(DisplayName(i), DevicePixels(*current[i]), monitor));
        }
        const HMONITOR primary = reinterpret_cast<HMONITOR>(QGuiApplication::primaryScreen());
        std::lock_guard<std::mutex> lock(mutex_);
        screens_ = std::move(screens);
        primary_ = primary;
    }

    std::vector<DXGI_OUTPUT_DESC> Screens() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return screens_;
    }

    HMONITOR Primary() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return primary_;
    }

private:
    // Follows the application's screens from now on; GUI thread only.
    void Track()
    {
        QGuiApplication *application = GuiApplication();
        if (tracked_ == application)
            return;
        tracked_ = application;
        const auto refresh = [this] { Refresh(); };
        QObject::connect(application, &QGuiApplication::screenAdded, application, [this, refresh](QScreen *screen) {
            Watch(screen);
            refresh();
        });
        QObject::connect(application, &QGuiApplication::screenRemoved, application, refresh);
        QObject::connect(application, &QGuiApplication::primaryScreenChanged, application, refresh);
        for (QScreen *screen : QGuiApplication::screens())
            Watch(screen);
    }

    void Watch(QScreen *screen)
    {
        QGuiApplication *application = GuiApplication();
        const auto refresh = [this] { Refresh(); };
        QObject::connect(screen, &QScreen::geometryChanged, application, refresh);
        QObject::connect(screen, &QScreen::physicalDotsPerInchChanged, application, refresh);
        QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, application, refresh);
    }

    QPointer<QGuiApplication> tracked_; // GUI thread only
    mutable std::mutex mutex_; // guards screens_ and primary_
    std::vector<DXGI_OUTPUT_DESC> screens_;
    HMONITOR primary_ = nullptr;
};

// The first snapshot is taken while the application is made, on its thread.
void TakeFirstSnapshot()
{
    if (OnGuiThread())
        ScreenSnapshot::Instance().Refresh();
}
Q_COREAPP_STARTUP_FUNCTION(TakeFirstSnapshot)

} // namespace

std::vector<DXGI_OUTPUT_DESC> CurrentOutputs()
{
    // A caller on the GUI thread sees the screens as they are now.
    if (OnGuiThread())
        ScreenSnapshot::Instance().Refresh();
    const std::vector<DeclaredOutput> declared = HookState::DeclaredOutputs();
    if (declared.empty())
        return ScreenSnapshot::Instance().Screens();
    std::vector<DXGI_OUTPUT_DESC> outputs;
    const HMONITOR primaryScreen = ScreenSnapshot::Instance().Primary();
    for (std::size_t i = 0; i < declared.size(); ++i) {
        const DeclaredOutput &d = declared[i];
        const HMONITOR monitor = d.primary && primaryScreen ? primaryScreen : SyntheticMonitor(int(i));
        outputs.push_back(Describe(d.deviceName, d.desktop, monitor, d.rotation));
    }
    return outputs;
}

} // namespace D3D11Soft
