#include "HAreaCursor.h"
#include "HD3dWidget.h"
#include "ScreenManageDialogFixtures.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <D3D11TestHooks.h>

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const char kDisplay[] = "\\\\.\\DISPLAY1";

bool OnX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The cursor's shown pixels.
QImage Shown(const QCursor &cursor)
{
    return cursor.mask(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_Mono);
}

class ScreenCanvasCursorTest : public ScreenDialogTest
{
protected:
    void SetUp() override { Prepare({{kDisplay, QRect(0, 0, 1920, 1080), true}}, "screen-cursor-"); }

    // One port, on the display, filling it.
    QString WriteProject()
    {
        Lumo::HD3DProject project;
        Lumo::HSimulativeScreen port;
        port.name = "Wall";
        port.deviceName = kDisplay;
        port.vertex = Quad(0, 0, 1920, 1080);
        port.width = 1920;
        port.height = 1080;
        project.screens = {port};
        const QString file = folder + "/project.lmpp";
        EXPECT_TRUE(project.Save(file));
        return file;
    }

    // Moves the real pointer there and lets the events it makes arrive.
    static void PointAt(const QPoint &global)
    {
        QCursor::setPos(global);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == global; }, TestPatience::EffectMs));
        QApplication::processEvents();
    }
};

} // namespace

// The pointer over the right edge of the selected port shows the resize
// picture turned to the edge: a horizontal double arrow on the canvas surface,
// the widget under the pointer.
TEST_F(ScreenCanvasCursorTest, ThePointerOverASelectedPortsRightEdgeShowsTheHorizontalResizeCursor)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    const QImage picture(TestEnvironment::AppDir() + "/images/Cursor/size_arrows.png");
    ASSERT_FALSE(picture.isNull()) << "the program's cursor pictures are delivered";
    ScreenDialogProbe dialog(WriteProject(), configFile);
    QCoreApplication::sendPostedEvents();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs));
    QApplication::setActiveWindow(&dialog);
    auto *ports = dialog.findChild<QListWidget *>("listWidget");
    const QRect row = ports->visualItemRect(ports->item(1));
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      ports->viewport()->mapTo(&dialog, row.center()));
    HD3DDScreenManagement &mapping = *dialog.mappingManagement_;
    ASSERT_TRUE(mapping.GetScreenUnits().at(0)->GetSelected());

    auto *surface = dialog.findChild<HD3dWidget *>("d3dMainWindow");
    const float scale = mapping.GetWindowScale();
    const QPoint edge(qRound(1920 * scale), qRound(540 * scale));
    ASSERT_TRUE(surface->visibleRegion().contains(edge)) << edge.x() << "," << edge.y();
    PointAt(dialog.mapToGlobal(QPoint(-20, -20)));
    PointAt(surface->mapToGlobal(edge - QPoint(qRound(200 * scale), 0)));
    PointAt(surface->mapToGlobal(edge));
    // Whether it comes is checked below.
    (void)QTest::qWaitFor([&] { return surface->cursor().shape() == Qt::BitmapCursor; }, TestPatience::EffectMs);

    QWidget *under = QApplication::widgetAt(QCursor::pos());
    ASSERT_EQ(under, surface);
    const QCursor shown = under->cursor();
    ASSERT_EQ(shown.shape(), Qt::BitmapCursor);
    EXPECT_EQ(Shown(shown), Shown(Lumo::HAreaCursor::BuildRotatedCursor(picture, 0.0f)));
    EXPECT_EQ(shown.hotSpot(), QPoint(16, 16));

    // Back inside the port, away from its handles: the cursor is no handle's.
    PointAt(surface->mapToGlobal(edge - QPoint(qRound(600 * scale), 0)));
    (void)QTest::qWaitFor([&] { return surface->cursor().shape() != Qt::BitmapCursor; }, TestPatience::EffectMs);
    EXPECT_EQ(QApplication::widgetAt(QCursor::pos())->cursor().shape(), Qt::ArrowCursor);
}
