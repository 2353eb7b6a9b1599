// Shows a render window with two turned picture areas in a real window and keeps
// what the X server shows: render_window_look <output folder>. Run it through
// look-at-render-window.sh (Xvfb); LUMO_APP_DIR names the application folder.
#include "HD3DWindows.h"
#include "area/IHD3DAreaUnitBase.h"

#include <HSysConfigInfo.h>

#include <LookPicture.h>
#include <LookSession.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <cmath>
#include <cstdio>

namespace {

const int kWidth = 640;
const int kHeight = 360;

// A native window Qt never paints: the render window presents into it.
class SurfaceWidget : public QWidget
{
public:
    SurfaceWidget()
    {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        setFixedSize(kWidth, kHeight);
    }
    QPaintEngine *paintEngine() const override { return nullptr; }
};

class LookWindow : public Lumo::HD3DWindows
{
public:
    // The work folder stands for the application folder: the effect and the plug-in are there.
    LookWindow(HWND window, const QString &work)
        : HD3DWindows(nullptr, 1.0f, work)
    {
        nativeWindow = window;
        width = kWidth;
        height = kHeight;
    }
    HRESULT Start() { return InitDevice(nullptr, false); }
};

QImage Picture(const QColor &from, const QColor &to, const QString &label)
{
    QImage picture = DiagonalGradient(QSize(320, 180), from, to);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawRect(picture.rect().adjusted(3, 3, -3, -3));
    painter.setFont(QFont("DejaVu Sans", 72, QFont::Bold));
    painter.drawText(picture.rect(), Qt::AlignCenter, label);
    return picture;
}

// A w x h rectangle centred on (cx, cy), turned by degrees (clockwise on screen).
DirectX::XMFLOAT4X4 TurnedCorners(float cx, float cy, float w, float h, float degrees)
{
    const float radians = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const float offsets[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    DirectX::XMFLOAT4X4 corners;
    for (int i = 0; i < 4; ++i) {
        corners.m[i][0] = cx + offsets[i][0] * c - offsets[i][1] * s;
        corners.m[i][1] = cy + offsets[i][0] * s + offsets[i][1] * c;
        corners.m[i][2] = 0.0f;
        corners.m[i][3] = 1.0f;
    }
    return corners;
}

bool PrepareFolder(const QString &work)
{
    const QString appDir = LookSession::AppDir();
    QDir().mkpath(work + "/Effects");
    QDir().mkpath(work + "/plugins");
    bool ready = QFile::copy(appDir + "/Effects/default.fx", work + "/Effects/default.fx")
        && QFile::copy(LUMO_ENGINE_FIXTURE_PLUGIN, work + "/plugins/libEngineFixtureImage.so")
        && Picture(QColor(200, 40, 40), QColor(240, 180, 40), "1").save(work + "/one.png")
        && Picture(QColor(30, 60, 200), QColor(40, 200, 160), "2").save(work + "/two.png");
    for (const char *name : {"one", "two"}) {
        QFile lmpr(work + "/" + name + ".lmpr");
        ready = ready && lmpr.open(QIODevice::WriteOnly) && lmpr.write(R"({"pluginPath":"libEngineFixtureImage.so"})") > 0;
    }
    return ready && QDir::setCurrent(work);
}

void Settle(int milliseconds)
{
    for (int i = 0; i < milliseconds / 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    LookSession look(argc, argv);
    QTemporaryDir work;
    if (!work.isValid() || !PrepareFolder(work.path())) {
        std::printf("could not prepare the working folder\n");
        return 1;
    }

    SurfaceWidget widget;
    widget.move(40, 40);
    widget.show();
    Settle(300);
    LookWindow window(reinterpret_cast<HWND>(widget.winId()), work.path());
    if (FAILED(window.Start())) {
        std::printf("InitDevice failed\n");
        return 1;
    }
    const struct {
        const char *lmpr;
        DirectX::XMFLOAT4X4 corners;
    } areas[] = {{"one.lmpr", TurnedCorners(190, 150, 240, 135, -15)},
                 {"two.lmpr", TurnedCorners(450, 215, 240, 135, 30)}};
    Lumo::HD3DWindows::UnitList units;
    for (const auto &area : areas) {
        Lumo::IHD3DAreaUnitBase *unit =
            window.CreateAreaUnit(std::make_shared<Lumo::HSysConfigInfo>(), 10000 + int(units.size()), area.lmpr, 0);
        if (!unit) {
            std::printf("no unit for %s\n", area.lmpr);
            return 1;
        }
        DirectX::XMFLOAT4X4 corners = area.corners;
        unit->UpdateAreaSize(&corners, true, false);
        unit->EnabledDrawLine(true); // the outline runs through the canvas's line-strip index buffer
        units.push_back(unit);
    }
    window.SetUnitItems(units);
    for (int frame = 0; frame < 10; ++frame) {
        window.UpdateFrame(Lumo::HD3DAreaBase::GetSysTimeNano(), false);
        Settle(40);
    }

    look.Save(widget.screen()->grabWindow(widget.winId()).toImage(), "render-window.png");
    look.Report(window.SaveScreenshot(look.Path("render-window-screenshot.png")), "render-window-screenshot.png");
    look.Report(QProcess::execute("import", {"-window", "root", look.Path("render-window-screen.png")}) == 0,
                "render-window-screen.png");
    return look.ExitCode();
}
