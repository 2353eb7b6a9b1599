// The operator's windows each time the engine makes its outputs again, through
// the playout window as the program drives it: a project opening, a plan
// switch, a language switch, a restart of the playout and the screen
// manager's Application, OK and Cancel. The operator's window (or the
// dialog open over it) must stay above the output on its display and keep the
// keyboard, with no window manager and under one, on one head and on two.
#include "HBaseDialog.h"
#include "HDeputyWindow.h"
#include "HScreenManageDialog.h"
#include "OutputsFixtures.h"
#include "TestPatience.h"
#include "XDesk.h"

#include <QAbstractButton>
#include <HLanguageSet.h>
#include <HProgramLoad.h>
#include <HProjectLoad.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
    // The window lies over the output on the operator's display and has the
    // keyboard; the other windows named lie over that output too.
    static void ExpectInReach(const QWidget *window, const char *what, const QList<const QWidget *> &alsoAbove = {})
    {
        SCOPED_TRACE(what);
        Settle();
        // The outputs made before go once the threads that drew them let them go.
        ASSERT_TRUE(QTest::qWaitFor([] { return ShownOutputs().size() == 2; }, TestPatience::EffectMs))
            << "both ports have an output, and only one";
        const QList<HDeputyWindow *> outputs = ShownOutputs();
        XDesk server;
        for (const HDeputyWindow *output : outputs) {
            if (output->StaysOnTop())
                continue;
            EXPECT_TRUE(server.Over(window, output)) << "the output on the operator's display is above";
            for (const QWidget *other : alsoAbove) {
                EXPECT_TRUE(server.Over(other, output)) << other->metaObject()->className() << " is below the output";
            }
        }
        EXPECT_TRUE(HasKeyboard(window)) << "focus " << server.Focus() << ", active " << server.ActiveWindow();
    }

    // The operator's window shown restored or maximised, with the keyboard.
    static void ShowWithKeyboard(OperatorsWindow &main, bool maximised)
    {
        if (maximised)
            main.frame.showMaximized();
        else
            main.frame.show();
        main.frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main.frame, TestPatience::EffectMs));
        ASSERT_TRUE(HasKeyboard(&main.frame));
    }

    // The operator's window shown so, and the project opened: its outputs made.
    void OpenTheProject(OperatorsWindow &main, bool maximised)
    {
        ShowWithKeyboard(main, maximised);
        Lumo::HProjectLoad load(projectFile, configFile);
        main.playout->GeneralCommand(&load);
        ExpectInReach(&main.frame, "after the project opened");
    }
};

// One way the outputs are made again while a project plays.
struct Remaking {
    const char *name;
    std::function<void(Lumo::StagecoreWindow &playout)> remake;
};

} // namespace

TEST_F(OutputsRemadeTest, TheOperatorsWindowOrItsDialogStaysAboveTheOutputAndKeepsTheKeyboard)
{
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "restored");
        OperatorsWindow main(&playList);
        OpenTheProject(main, maximised);

        for (const char *closing : {"pushButtonOK", "pushButtonCancel"}) {
            SCOPED_TRACE(closing);
            bool applied = false;
            QTimer::singleShot(0, main.playout, [&] {
                QPointer<HScreenManageDialog> dialog =
                    qobject_cast<HScreenManageDialog *>(QApplication::activeModalWidget());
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
}

// With the operator's window restored and maximised, alone or with a dialog of
// its own open that has the keyboard.
TEST_F(OutputsRemadeTest, EveryRemakingLeavesTheOperatorsWindowsAboveTheOutputAndTheKeyboardWhereItWas)
{
    const QString project = projectFile, settings = configFile;
    const Remaking remakings[] = {
        {"the project opens again",
         [&](Lumo::StagecoreWindow &playout) {
             Lumo::HProjectLoad load(project, settings);
             playout.GeneralCommand(&load);
         }},
        {"a plan is switched to",
         [](Lumo::StagecoreWindow &playout) {
             Lumo::HProgramLoad plan("evening", "Evening", QString());
             playout.GeneralCommand(&plan);
         }},
        {"the language switches",
         [](Lumo::StagecoreWindow &playout) {
             Lumo::HLanguageSet language("en");
             playout.GeneralCommand(&language);
         }},
        {"the playout restarts",
         [](Lumo::StagecoreWindow &playout) {
             playout.ScreenOffSlot();
             ASSERT_TRUE(QTest::qWaitFor([] { return ShownOutputs().isEmpty(); }, TestPatience::EffectMs));
             playout.ScreenOnSlot();
         }},
    };
    for (const bool maximised : {false, true}) {
        for (const bool dialogOpen : {false, true}) {
            SCOPED_TRACE(maximised ? "maximised" : "restored");
            SCOPED_TRACE(dialogOpen ? "a dialog open" : "no dialog");
            OperatorsWindow main(&playList);
            OpenTheProject(main, maximised);
            std::unique_ptr<HBaseDialog> dialog;
            if (dialogOpen) {
                dialog = std::make_unique<HBaseDialog>(main.playout);
                dialog->SetContent(new QLabel("A dialog left open"));
                dialog->show();
                dialog->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), TestPatience::EffectMs));
                ASSERT_TRUE(HasKeyboard(dialog.get()));
            }
            const QWidget *holder = dialog ? static_cast<QWidget *>(dialog.get()) : &main.frame;
            for (const Remaking &remaking : remakings) {
                remaking.remake(*main.playout);
                ExpectInReach(holder, remaking.name, {&main.frame});
            }
        }
    }
}
