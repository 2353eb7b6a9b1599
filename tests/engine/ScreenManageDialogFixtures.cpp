/*
 * Lets tests drive the screen management dialog without real message boxes or displays. Prepare
 * declares the displays and writes a default settings file, and the probe then collects message
 * texts and hands out the program canvas it was given. NameShows checks a floating label on the
 * pixels of its screen.
 */
#include "ScreenManageDialogFixtures.h"

#include "FloatingWidget.h"
#include "TestEnvironment.h"

#include <HLogger.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

ScreenDialogProbe::ScreenDialogProbe(const QString &projectFile, const QString &configFile, Lumo::HD3DWindows *program)
    : HScreenManageDialog(projectFile, configFile, nullptr, TestEnvironment::AppDir())
    , program(program)
{
}

void ScreenDialogProbe::ShowMessage(const QString &text)
{
    messages << text;
}

Lumo::HD3DWindows *ScreenDialogProbe::ProgramCanvas() const
{
    return program;
}

Lumo::HXMFLOAT4X4 Quad(float left, float top, float right, float bottom)
{
    return Lumo::HXMFLOAT4X4(
        DirectX::XMFLOAT4X4(left, top, 0, 1, right, top, 0, 1, right, bottom, 0, 1, left, bottom, 0, 1));
}

bool NameShows(const FloatingWidget &label)
{
    QScreen *screen = label.Screen();
    const QWidget *name = label.findChild<QLabel *>();
    if (!screen || !name)
        return false;
    const QImage shot = screen->grabWindow(0).toImage();
    // The label's global position less the screen's origin gives its place in the shot; the
    // intersection keeps the pixel reads inside the image.
    const QRect rect = QRect(name->mapToGlobal(QPoint()) - screen->geometry().topLeft(), name->size()) & shot.rect();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // One bright pixel is enough: grey runs from 0 to 255, and above 200 counts as the
            // text's white.
            if (qGray(shot.pixel(x, y)) > 200)
                return true;
        }
    }
    return false;
}

void ScreenDialogTest::Prepare(const std::vector<D3D11Test::Output> &displays, const QString &folderPrefix)
{
    HLogger::Instance();
    previous = QDir::currentPath();
    QDir::setCurrent(TestEnvironment::AppDir());
    D3D11Test::DeclareOutputs(displays);
    folder = TestEnvironment::TempRoot() + "/" + folderPrefix
        + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(QDir().mkpath(folder));
    configFile = folder + "/config.json";
    // A default settings object is saved, so the dialog finds a readable file.
    ASSERT_TRUE(Lumo::HSysConfigInfo().Save(configFile));
}

void ScreenDialogTest::TearDown()
{
    QDir::setCurrent(previous);
    D3D11Test::Reset();
}
