// The operator's windows each time the engine makes its outputs again, through
// the playout window as the program drives it: a project opening and the
// screen manager's Application, OK and Cancel. The operator's window (or the
// dialog open over it) must stay above the output on its display and keep the
// keyboard, with no window manager and under one, on one head and on two.
#include "HDeputyWindow.h"
#include "HScreenManageDialog.h"
#include "OutputsFixtures.h"
#include "TestPatience.h"
#include "XDesk.h"

#include <QAbstractButton>
#include <HProjectLoad.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Whether the window holds the keyboard: the server's focus, and under a
// manager its active window too. Given its chance: a manager hands it on
// after a window goes.
bool HasKeyboard(const QWidget *window)
{
    const xcb_window_t id = xcb_window_t(window->winId());
    return QTest::qWaitFor(
        [&] {
            XDesk server;
            return server.Focus() == id && (!server.ManagerRuns() || server.ActiveWindow() == id);
        },
        TestPatience::EffectMs);
}

class OutputsRemadeTest : public OutputsTest
{
protected:
    // The window lies over the output on the operator's display and has the keyboard.
    static void ExpectInReach(const QWidget *window, const char *what)
    {
        SCOPED_TRACE(what);
        Settle();
        // The outputs made before go once the threads that drew them let them go.
        ASSERT_TRUE(QTest::qWaitFor([] { return ShownOutputs().size() == 2; }, TestPatience::EffectMs))
            << "both ports have an output, and only one";
        const QList<HDeputyWindow *> outputs = ShownOutputs();
        XDesk server;
        for (const HDeputyWindow *output : outputs) {
            if (!output->StaysOnTop()) {
                EXPECT_TRUE(server.Over(window, output)) << "the output on the operator's display is above";
            }
        }
        EXPECT_TRUE(HasKeyboard(window)) << "focus " << server.Focus() << ", active " << server.ActiveWindow();
    }
};

} // namespace

TEST_F(OutputsRemadeTest, TheOperatorsWindowOrItsDialogStaysAboveTheOutputAndKeepsTheKeyboard)
{
    OperatorsWindow main(&playList);
    main.frame.show();
    main.frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main.frame, TestPatience::EffectMs));
    ASSERT_TRUE(HasKeyboard(&main.frame));

    Lumo::HProjectLoad load(projectFile, configFile);
    main.playout->GeneralCommand(&load);
    ExpectInReach(&main.frame, "after the project opened");

    for (const char *closing : {"pushButtonOK", "pushButtonCancel"}) {
        SCOPED_TRACE(closing);
        bool applied = false;
        QTimer::singleShot(0, main.playout, [&] {
            QPointer<HScreenManageDialog> dialog = qobject_cast<HScreenManageDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, TestPatience::EffectMs));
            dialog->findChild<QAbstractButton *>("pushButton_Application")->click();
            ExpectInReach(dialog, "after Application");
            applied = true;
            dialog->findChild<QAbstractButton *>(closing)->click();
        });
        main.playout->onShowScreenManageSlot();
        EXPECT_TRUE(applied);
        ExpectInReach(&main.frame, "after the screen manager closed");
    }
}
