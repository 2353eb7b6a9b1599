// The program's windows left on a display whose output stays on top of every
// window there, on two heads side by side (scripts/two-heads): each making of
// the outputs brings them to the operator's display, and the operator is told
// why once.
#include "FloatingWidget.h"
#include "FramelessBar.h"
#include "HBaseDialog.h"
#include "HD3DManagement.h"
#include "HDeputyWindow.h"
#include "HScreenManageDialog.h"
#include "HMessageBox.h"
#include "OutputsFixtures.h"
#include "QtPrinters.h"
#include "TestPatience.h"
#include "XDesk.h"

#include <HProjectLoad.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QWidget *ShownNotice()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<HMessageBox *>(window) && window->isVisible())
            return window;
    }
    return nullptr;
}

int ShownNotices()
{
    int shown = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        shown += qobject_cast<HMessageBox *>(window) && window->isVisible() ? 1 : 0;
    return shown;
}

class OperatorWindowsTest : public OutputsTest
{
protected:
    void SetUp() override
    {
        OutputsTest::SetUp();
        if (!IsSkipped() && QGuiApplication::screens().size() < 2)
            GTEST_SKIP() << "needs two heads: run it under scripts/two-heads";
    }

    // A notice stays until it is answered, also after its playout window went.
    void TearDown() override
    {
        QList<QPointer<QWidget>> notices;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<HMessageBox *>(window))
                notices << window;
        }
        qDeleteAll(notices);
        OutputsTest::TearDown();
    }

    // Until the server shows the window there and Qt has it there too.
    static testing::AssertionResult LiesAt(const QWidget &window, const QRect &where)
    {
        if (QTest::qWaitFor([&] { return XDesk().RootGeometry(&window) == where && window.geometry() == where; },
                            TestPatience::EffectMs))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
            << "the server has it at " << testing::PrintToString(XDesk().RootGeometry(&window)) << ", Qt at "
            << testing::PrintToString(window.geometry()) << ", not at " << testing::PrintToString(where);
    }

    static QRect Centred(const QSize &size, const QRect &area)
    {
        QRect place(QPoint(), size);
        place.moveCenter(area.center());
        return place;
    }
};

// The main window's frame with its title bar, as the program shows it.
class MainWindowMovedTest : public OperatorWindowsTest, public testing::WithParamInterface<bool>
{
protected:
    // Until the server and Qt have the frame there, in that state, its contents
    // laid out at that size.
    static testing::AssertionResult Shows(const StyleWindow &frame, const QRect &where, bool maximised)
    {
        const testing::AssertionResult placed = LiesAt(frame, where);
        if (!placed)
            return placed;
        // The title bar across the top, the playout below it down to the bottom.
        const auto laidOut = [&] {
            const QRect inside = frame.contentsRect();
            const QRect middle = frame.centralWidget()->geometry();
            return frame.isMaximized() == maximised && frame.GetTitleBar()->width() == inside.width()
                && middle.width() == inside.width() && middle.bottom() == inside.bottom();
        };
        if (QTest::qWaitFor(laidOut, TestPatience::EffectMs))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
            << "maximised " << frame.isMaximized() << ", the title bar " << frame.GetTitleBar()->width()
            << " wide, the playout at " << testing::PrintToString(frame.centralWidget()->geometry()) << ", within "
            << testing::PrintToString(frame.contentsRect());
    }

    // Clicks the title bar's maximise/restore button where the server shows
    // the window.
    static void ClickMaximiseButton(StyleWindow &frame)
    {
        const auto *button = frame.GetTitleBar()->findChild<QToolButton *>("maxToolButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        XDesk().Click(XDesk().RootGeometry(&frame).topLeft() + button->mapTo(&frame, button->rect().center()));
    }
};

} // namespace

TEST_F(OperatorWindowsTest, WindowsUnderAnOutputOnTopGoToTheOperatorsDisplayAndTheOperatorIsToldOnce)
{
    const QRect operatorsArea = QGuiApplication::screens()[0]->availableGeometry();
    const QRect secondArea = QGuiApplication::screens()[1]->availableGeometry();
    const QSize restored(900, 700);
    OperatorsWindow main(&playList);
    main.frame.setGeometry(Centred(restored, secondArea));
    main.frame.show();
    HBaseDialog dialog(main.playout);
    dialog.SetContent(new QLabel("A dialog left open"));
    const QSize dialogSize(420, 260);
    dialog.setGeometry(Centred(dialogSize, secondArea));
    dialog.show();
    ASSERT_TRUE(LiesAt(main.frame, Centred(restored, secondArea)));
    ASSERT_TRUE(LiesAt(dialog, Centred(dialogSize, secondArea)));
    Settle();
    ASSERT_EQ(ShownNotices(), 0);

    SCOPED_TRACE("the project opens: its outputs are made");
    Lumo::HProjectLoad load(projectFile, configFile);
    main.playout->GeneralCommand(&load);
    Settle();
    EXPECT_TRUE(LiesAt(main.frame, Centred(restored, operatorsArea))) << "restored, centred, its size kept";
    EXPECT_TRUE(LiesAt(dialog, Centred(dialogSize, operatorsArea)));
    EXPECT_TRUE(QTest::qWaitFor([] { return ShownNotices() == 1; }, TestPatience::EffectMs)) << "told once";

    SCOPED_TRACE("the project opened again, the windows on the operator's display");
    main.playout->GeneralCommand(&load);
    Settle();
    EXPECT_TRUE(LiesAt(main.frame, Centred(restored, operatorsArea)));
    EXPECT_TRUE(LiesAt(dialog, Centred(dialogSize, operatorsArea)));

    EXPECT_EQ(ShownNotices(), 1) << "not told again";
}

// With "Screen Tip" on, each display shows its name over everything there,
// also over the output that stays on top of the second display.
TEST_F(OperatorWindowsTest, ScreenTipNamesTheSecondDisplayOverItsOutput)
{
    const QRect secondScreen = QGuiApplication::screens()[1]->geometry();
    OperatorsWindow main(&playList);
    main.frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main.frame, TestPatience::EffectMs));
    Lumo::HProjectLoad load(projectFile, configFile);
    main.playout->GeneralCommand(&load);
    Settle();
    const HDeputyWindow *output = nullptr;
    for (const HDeputyWindow *shown : ShownOutputs()) {
        if (shown->geometry().intersects(secondScreen))
            output = shown;
    }
    ASSERT_NE(output, nullptr) << "the second display's output";

    bool named = false, over = false;
    QTimer::singleShot(0, main.playout, [&] {
        auto *dialog = qobject_cast<HScreenManageDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, TestPatience::EffectMs));
        Settle();
        const auto *tip = dialog->findChild<QToolButton *>("toolButton_ScreenTip");
        XDesk().Click(XDesk().RootGeometry(dialog).topLeft() + tip->mapTo(dialog, tip->rect().center()));
        const FloatingWidget *label = nullptr;
        named = QTest::qWaitFor(
            [&] {
                for (const FloatingWidget *shown : dialog->findChildren<FloatingWidget *>()) {
                    if (shown->isVisible() && secondScreen.contains(shown->geometry().topLeft()))
                        label = shown;
                }
                return label != nullptr;
            },
            TestPatience::EffectMs);
        over = named && QTest::qWaitFor([&] { return XDesk().Over(label, output) && NameShows(*label); },
                                        TestPatience::EffectMs);
        dialog->findChild<QAbstractButton *>("pushButtonCancel")->click();
    });
    main.playout->onShowScreenManageSlot();
    EXPECT_TRUE(named) << "the second display's label shows";
    EXPECT_TRUE(over) << "above the output there";
}

// A maximised main window comes maximised at the operator's display's size,
// and restored it takes its restored size there; a restored one keeps its size.
TEST_P(MainWindowMovedTest, ComesToTheOperatorsDisplayInItsStateAtItsSize)
{
    const bool maximised = GetParam();
    const QRect operatorsArea = QGuiApplication::screens()[0]->availableGeometry();
    const QRect secondArea = QGuiApplication::screens()[1]->availableGeometry();
    const QSize restored(900, 700);
    OperatorsWindow main(&playList);
    main.frame.setMenuWidget(main.frame.GetTitleBar());
    main.frame.setGeometry(Centred(restored, secondArea));
    main.frame.show();
    ASSERT_TRUE(Shows(main.frame, Centred(restored, secondArea), false));
    Settle();
    if (maximised) {
        // As the program starts: the pointer the test fakes does not cross to
        // the second head's screen.
        main.frame.showMaximized();
        ASSERT_TRUE(Shows(main.frame, secondArea, true));
        Settle();
    }

    SCOPED_TRACE("the project opens: its outputs are made");
    Lumo::HProjectLoad load(projectFile, configFile);
    main.playout->GeneralCommand(&load);
    Settle();
    EXPECT_TRUE(Shows(main.frame, maximised ? operatorsArea : Centred(restored, operatorsArea), maximised));
    const QWidget *notice = ShownNotice();
    ASSERT_NE(notice, nullptr) << "the operator is told why";
    EXPECT_TRUE(QTest::qWaitFor([&] { return XDesk().Over(notice, &main.frame); }, TestPatience::EffectMs))
        << "the notice stands above the window it tells of";
    EXPECT_EQ(XDesk().TransientFor(xcb_window_t(notice->winId())), xcb_window_t(main.frame.winId()))
        << "a manager keeps it there";
    if (!maximised)
        return;

    SCOPED_TRACE("restored with the title bar's button");
    ClickMaximiseButton(main.frame);
    EXPECT_TRUE(Shows(main.frame, Centred(restored, operatorsArea), false));
}

// The operator drags the main window by its title bar onto the display the
// output covers: it follows the pointer while the button is held, and once it
// is let go the window comes back to the operator's display, with the notice.
TEST_F(MainWindowMovedTest, DraggedOntoTheCoveredDisplayItComesBackOnceLetGo)
{
    const QRect operatorsArea = QGuiApplication::screens()[0]->availableGeometry();
    const QSize restored(900, 700);
    const QRect start(operatorsArea.topLeft() + QPoint(100, 100), restored);
    OperatorsWindow main(&playList);
    main.frame.setMenuWidget(main.frame.GetTitleBar());
    main.frame.setGeometry(start);
    main.frame.show();
    ASSERT_TRUE(Shows(main.frame, start, false));
    Lumo::HProjectLoad load(projectFile, configFile);
    main.playout->GeneralCommand(&load);
    Settle();
    ASSERT_TRUE(LiesAt(main.frame, start)) << "on the operator's display already";
    ASSERT_EQ(ShownNotices(), 0);

    SCOPED_TRACE("dragged by the title bar onto the second display");
    XDesk desk;
    const QPoint grip = desk.RootGeometry(&main.frame).topLeft() + QPoint(restored.width() / 2, 19);
    desk.MovePointer(grip);
    desk.Press();
    // The program has taken the press, and a manager the move it asked for.
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::mouseButtons() != Qt::NoButton; },
                                TestPatience::EffectMs));
    if (desk.ManagerRuns()) {
        ASSERT_TRUE(desk.SyncWithManager());
    }
    constexpr int kSteps = 8;
    const QPoint way(QGuiApplication::screens()[1]->geometry().left(), 0);
    for (int step = 1; step <= kSteps; ++step) {
        const QPoint moved = way * step / kSteps;
        desk.MovePointer(grip + moved);
        ASSERT_TRUE(QTest::qWaitFor([&] { return desk.RootGeometry(&main.frame).topLeft() == start.topLeft() + moved; },
                                    TestPatience::EffectMs))
            << "it follows the pointer: step " << step << ", at "
            << testing::PrintToString(desk.RootGeometry(&main.frame));
    }
    desk.Release();
    EXPECT_TRUE(Shows(main.frame, Centred(restored, operatorsArea), false));
    EXPECT_TRUE(QTest::qWaitFor([] { return ShownNotices() == 1; }, TestPatience::EffectMs)) << "told why";
}

INSTANTIATE_TEST_SUITE_P(RestoredOrMaximised, MainWindowMovedTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Maximised" : "Restored");
                         });
