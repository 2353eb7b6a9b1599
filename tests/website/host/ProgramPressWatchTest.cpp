// While the edit in the browser host runs, a modal window kept off the screen
// blocks the program's windows: a press on one of them is the watch's (it
// brings the edit forward), but a window of the modal window's own, such as a
// notice shown during the edit, takes its presses itself.
#include "WebsiteFixtures.h"

#include "HProgramPressWatch.h"
#include "XDesk.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

TEST(ProgramPressWatch, APressOnABlockedWindowIsTheWatchsAndOneOnTheModalWindowsOwnIsThatWindows)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the watch reads the X server's events";
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget program;
    program.setGeometry(QRect(area.topLeft() + QPoint(40, 40), QSize(400, 300)));
    program.show();
    QDialog modal(&program);
    modal.setAttribute(Qt::WA_DontShowOnScreen);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    QDialog notice(&modal);
    notice.setGeometry(QRect(area.topLeft() + QPoint(600, 40), QSize(300, 200)));
    QPushButton ok("OK", &notice);
    ok.setGeometry(20, 20, 100, 40);
    int clicked = 0;
    QObject::connect(&ok, &QPushButton::clicked, [&] { ++clicked; });
    notice.show();
    ASSERT_TRUE(Eventually([&] { return program.windowHandle()->isExposed() && notice.windowHandle()->isExposed(); }));
    int watched = 0;
    Lumo::HProgramPressWatch watch([&] { ++watched; });
    XDesk desk;

    desk.Click(desk.RootGeometry(&notice).topLeft() + ok.geometry().center());
    EXPECT_TRUE(Eventually([&] { return clicked == 1; })) << "the notice's OK answered";
    desk.Click(desk.RootGeometry(&program).topLeft() + QPoint(30, 30));
    EXPECT_TRUE(Eventually([&] { return watched == 1; })) << "the press on the blocked main window was the watch's";
    EXPECT_EQ(clicked, 1);
}
