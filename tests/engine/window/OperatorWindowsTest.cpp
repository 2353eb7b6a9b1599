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
#include "XKeyboard.h"

#include <HProjectLoad.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

constexpr xcb_keysym_t kReturnKey = 0xff0d;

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

// Counts the window's moves, resizes and changes of state.
class EventCounter : public QObject
{
public:
    EventCounter(QWidget *window, int *count) : window_(window), count_(count) { window->installEventFilter(this); }
    ~EventCounter() override { window_->removeEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange)
            ++*count_;
        return false;
    }

private:
    QWidget *window_;
    int *count_;
};

// Another program's window kept above `opener` (as the browser host keeps its
// edit window above the main window), on a connection of its own.
class OtherProgramsWindow
{
public:
    OtherProgramsWindow(const QRect &place, xcb_window_t opener)
        : connection_(xcb_connect(nullptr, nullptr))
    {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        id_ = xcb_generate_id(connection_);
        const uint32_t background = 0x406080;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, id_, root_, int16_t(place.x()), int16_t(place.y()),
                          uint16_t(place.width()), uint16_t(place.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &background);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id_, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32,
                            1, &opener);
        const char name[] = "Edit";
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            sizeof(name) - 1, name);
        // Static gravity, as Qt asks for its windows: the place is the window's own.
        uint32_t hints[18] = {};
        hints[0] = 1 << 9; // PWinGravity
        hints[17] = XCB_GRAVITY_STATIC;
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id_, XCB_ATOM_WM_NORMAL_HINTS,
                            XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
        xcb_map_window(connection_, id_);
        xcb_flush(connection_);
    }
    ~OtherProgramsWindow() { xcb_disconnect(connection_); }

    // The program puts its window there itself.
    void MoveTo(const QPoint &place)
    {
        const uint32_t values[] = {uint32_t(place.x()), uint32_t(place.y())};
        xcb_configure_window(connection_, id_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
        xcb_flush(connection_);
    }

    // Where the server has the window's own area on the root.
    QRect Place() const
    {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> size(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id_), nullptr), &free);
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> place(
            xcb_translate_coordinates_reply(connection_, xcb_translate_coordinates(connection_, id_, root_, 0, 0),
                                            nullptr),
            &free);
        return size && place ? QRect(place->dst_x, place->dst_y, size->width, size->height) : QRect();
    }

private:
    xcb_connection_t *connection_;
    xcb_window_t root_;
    xcb_window_t id_;
};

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

// The outputs are made while a modal dialog runs over the main window, which
// lies on the second display: the notice comes above the dialog, with the
// keyboard, and Return answers it there, as does a click on its OK, with a
// window manager and without.
TEST_F(OperatorWindowsTest, TheNoticeOverAModalDialogTakesTheKeyboardAndAnswers)
{
    const QRect secondArea = QGuiApplication::screens()[1]->availableGeometry();
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Return" : "a click on its OK");
        OperatorsWindow main(&playList);
        main.frame.setGeometry(Centred(QSize(900, 700), secondArea));
        main.frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main.frame, TestPatience::EffectMs));
        HBaseDialog dialog(main.playout);
        dialog.SetContent(new QLabel("A dialog left open"));
        dialog.setGeometry(Centred(QSize(420, 260), secondArea));
        bool over = false, withKeyboard = false, answered = false, dialogStays = false;
        QString state;
        QTimer::singleShot(0, &dialog, [&] {
            if (!QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs)) {
                dialog.reject();
                return;
            }
            Settle();
            Lumo::HProjectLoad load(projectFile, configFile);
            main.playout->GeneralCommand(&load);
            Settle();
            const QWidget *notice = nullptr;
            if (!QTest::qWaitFor([&] { return (notice = ShownNotice()) != nullptr; }, TestPatience::EffectMs)) {
                dialog.reject();
                return;
            }
            XDesk desk;
            over = QTest::qWaitFor([&] { return desk.Over(notice, &dialog); }, TestPatience::EffectMs);
            withKeyboard = QTest::qWaitFor([&] { return desk.Focus() == xcb_window_t(notice->winId()); },
                                           TestPatience::EffectMs);
            if (byKey) {
                XKeyboard().Press(kReturnKey);
            } else {
                const auto *ok = notice->findChild<QPushButton *>("messageButton1");
                desk.Click(desk.RootGeometry(notice).topLeft() + ok->mapTo(notice, ok->rect().center()));
            }
            answered = QTest::qWaitFor([] { return ShownNotices() == 0; }, TestPatience::EffectMs);
            if (!answered) {
                const QWidget *modal = QApplication::activeModalWidget();
                const QWindow *transient = notice->windowHandle()->transientParent();
                state = QString("modal %1 (the dialog %2), the notice's parent %3, transient for %4, Qt's focus on it %5")
                            .arg(modal ? modal->metaObject()->className() : "none").arg(modal == &dialog)
                            .arg(notice->parentWidget() ? notice->parentWidget()->metaObject()->className() : "none")
                            .arg(transient ? transient->objectName() : "none")
                            .arg(QGuiApplication::focusWindow() == notice->windowHandle());
            }
            dialogStays = dialog.isVisible();
            dialog.reject();
        });
        dialog.exec();
        EXPECT_TRUE(over) << "the notice lies above the dialog";
        EXPECT_TRUE(withKeyboard) << "the notice has the keyboard";
        EXPECT_TRUE(answered) << "the notice is answered: " << state.toStdString();
        EXPECT_TRUE(dialogStays) << "the dialog stays open: the answer was the notice's";
    }
}

// Another program's window kept above the main window is moved onto the
// display the output covers, by a title-bar drag where a manager runs, else by
// the program itself: it comes back to the operator's display once let go,
// and the operator is told why.
TEST_F(OperatorWindowsTest, AnotherProgramsWindowKeptAboveOursComesBackOnceLetGo)
{
    const QRect operatorsArea = QGuiApplication::screens()[0]->availableGeometry();
    OperatorsWindow main(&playList);
    main.frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main.frame, TestPatience::EffectMs));
    Lumo::HProjectLoad load(projectFile, configFile);
    main.playout->GeneralCommand(&load);
    Settle();
    ASSERT_EQ(ShownNotices(), 0);

    const QSize size(640, 480);
    OtherProgramsWindow edit(Centred(size, operatorsArea), xcb_window_t(main.frame.winId()));
    XDesk desk;
    const auto onOperatorsDisplay = [&] {
        const QRect place = edit.Place();
        return !place.isEmpty() && operatorsArea.contains(place.center());
    };
    ASSERT_TRUE(QTest::qWaitFor(onOperatorsDisplay, TestPatience::EffectMs));
    Settle();
    const QPoint way(QGuiApplication::screens()[1]->geometry().left(), 0);
    if (desk.ManagerRuns()) {
        SCOPED_TRACE("dragged by its title bar onto the second display");
        const QPoint grip = edit.Place().topLeft() + QPoint(size.width() / 2, -8);
        desk.MovePointer(grip);
        desk.Press();
        ASSERT_TRUE(desk.SyncWithManager());
        constexpr int kSteps = 8;
        for (int step = 1; step <= kSteps; ++step)
            desk.MovePointer(grip + way * step / kSteps);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return QGuiApplication::screens()[1]->geometry().contains(edit.Place().center());
        }, TestPatience::EffectMs)) << "it follows the pointer, at " << testing::PrintToString(edit.Place());
        Settle();
        EXPECT_TRUE(QGuiApplication::screens()[1]->geometry().contains(edit.Place().center()))
            << "it stays while the button is held";
        desk.Release();
    } else {
        SCOPED_TRACE("put on the second display by its program");
        edit.MoveTo(edit.Place().topLeft() + way);
    }
    EXPECT_TRUE(QTest::qWaitFor(onOperatorsDisplay, TestPatience::EffectMs))
        << "back on the operator's display, at " << testing::PrintToString(edit.Place());
    EXPECT_TRUE(QTest::qWaitFor([] { return ShownNotices() == 1; }, TestPatience::EffectMs)) << "told why";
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

// The operator unlocks the second display's output from its context menu and
// drags it over the operator's display, where the main window lies maximised:
// the output goes below the operator's windows there, and the main window
// stays where it is, in its state, once and for all.
TEST_F(MainWindowMovedTest, AnOutputDraggedOverTheOperatorsDisplayStaysBelowAndMovesNoWindow)
{
    const QRect operatorsArea = QGuiApplication::screens()[0]->availableGeometry();
    OperatorsWindow main(&playList);
    main.frame.setMenuWidget(main.frame.GetTitleBar());
    main.frame.show();
    main.frame.showMaximized();
    ASSERT_TRUE(Shows(main.frame, operatorsArea, true));
    Lumo::HProjectLoad load(projectFile, configFile);
    main.playout->GeneralCommand(&load);
    Settle();
    HDeputyWindow *output = nullptr;
    for (HDeputyWindow *shown : ShownOutputs()) {
        if (shown->StaysOnTop())
            output = shown;
    }
    ASSERT_NE(output, nullptr) << "the second display's output";
    ASSERT_TRUE(LiesAt(*output, secondDisplay));

    SCOPED_TRACE("unlocked from its context menu");
    XDesk desk;
    const QPoint grip = secondDisplay.center();
    desk.MovePointer(grip);
    QTimer menuWatch;
    QObject::connect(&menuWatch, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->windowHandle() || !menu->windowHandle()->isExposed() || menu->actions().isEmpty())
            return;
        menuWatch.stop();
        const QRect item = menu->actionGeometry(menu->actions().first());
        XDesk().Click(XDesk().RootGeometry(menu).topLeft() + item.center());
    });
    menuWatch.start(20);
    QTest::mouseClick(output->windowHandle(), Qt::RightButton, Qt::NoModifier, output->mapFromGlobal(grip));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !output->IsLocked(); }, TestPatience::EffectMs));
    menuWatch.stop();

    SCOPED_TRACE("dragged 1000 px left, half over the operator's display");
    int changes = 0;
    EventCounter counted(&main.frame, &changes);
    desk.MovePointer(grip);
    desk.Press();
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::mouseButtons() != Qt::NoButton; },
                                TestPatience::EffectMs));
    constexpr int kSteps = 10;
    const QPoint way(-1000, 0);
    for (int step = 1; step <= kSteps; ++step) {
        desk.MovePointer(grip + way * step / kSteps);
        ASSERT_TRUE(QTest::qWaitFor([&] { return output->pos() == secondDisplay.topLeft() + way * step / kSteps; },
                                    TestPatience::EffectMs))
            << "it follows the pointer: step " << step;
    }
    desk.Release();
    Settle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return XDesk().Over(&main.frame, output); }, TestPatience::EffectMs))
        << "the output lies below the main window";

    // Each round lets a move of the watcher's, the server's answer to it and
    // the next look all happen.
    changes = 0;
    for (int round = 0; round < 10; ++round)
        Settle();
    EXPECT_EQ(changes, 0) << "the main window was moved, resized or restored and maximised again";
    EXPECT_TRUE(Shows(main.frame, operatorsArea, true));
    EXPECT_EQ(ShownNotices(), 0) << "no window of the operator's had to go";
}

INSTANTIATE_TEST_SUITE_P(RestoredOrMaximised, MainWindowMovedTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Maximised" : "Restored");
                         });
