// The busy indicator on a real display, with no window manager and under one:
// it takes the keyboard while it shows and hands it back when it goes.
#include "FramelessBar.h"
#include "HLoading.h"
#include "StyleWindow.h"
#include "TestPatience.h"
#include "XDesk.h"
#include "XKeyboard.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

bool OnX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A widget with one field to type into.
struct FieldWindow {
    explicit FieldWindow(QWidget &window)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
    }
    QLineEdit *field = new QLineEdit;
};

// Whether the server's focus, and a manager's active window, are the window's.
bool HasKeyboard(const XDesk &desk, const QWidget &window)
{
    const xcb_window_t id = xcb_window_t(window.winId());
    return QApplication::activeWindow() == &window && desk.Focus() == id
        && (!desk.ManagerRuns() || desk.ActiveWindow() == id);
}

bool TakesKeyboard(XDesk &desk, QWidget &window)
{
    return QTest::qWaitFor([&] { return HasKeyboard(desk, window); }, TestPatience::EffectMs)
        && (!desk.ManagerRuns() || desk.SyncWithManager());
}

} // namespace

// As a project opens: the operator's window has the keyboard, or the dialog the
// project was chosen in has it and goes as the indicator shows or a while
// before (without a manager the keyboard then lies with nobody); the indicator
// takes the keyboard, then goes. Meanwhile a notice of the program may have
// opened and taken the keyboard: it keeps it.
TEST(LoadingKeyboardTest, TheWindowThatHadTheKeyboardGetsItBackWhenTheIndicatorGoes)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    enum class Before { Nothing, DialogGoes, DialogWent, NoticeComes };
    struct Case {
        const char *name;
        Before before;
    };
    const Case cases[] = {{"nothing else opened", Before::Nothing},
                          {"the dialog of the opening went as it showed", Before::DialogGoes},
                          {"the dialog of the opening went a while before", Before::DialogWent},
                          {"a notice opened meanwhile", Before::NoticeComes}};
    XDesk desk;
    XKeyboard keyboard;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The operator's window as the program makes it: the frame with the
        // title bar, the main window inside.
        StyleWindow main(nullptr);
        main.setMenuWidget(main.GetTitleBar());
        auto *central = new QWidget;
        FieldWindow operatorWindow(*central);
        main.setCentralWidget(central);
        main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(100, 100, -100, -100));
        main.show();
        main.activateWindow();
        ASSERT_TRUE(TakesKeyboard(desk, main));

        QRect place(0, 0, 320, 320);
        place.moveCenter(main.geometry().center());
        QDialog dialog;
        FieldWindow dialogWindow(dialog);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setGeometry(place.adjusted(-40, -40, 40, 40));
        if (c.before == Before::DialogGoes || c.before == Before::DialogWent) {
            dialog.show();
            ASSERT_TRUE(TakesKeyboard(desk, dialog));
            dialog.hide();
        }
        // Without a manager the keyboard stays with no window of the program
        // once the dialog is gone; a manager gives it to the window below.
        if (c.before == Before::DialogWent) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return HasKeyboard(desk, main)
                        || (!desk.ManagerRuns() && QGuiApplication::applicationState() != Qt::ApplicationActive);
                },
                TestPatience::EffectMs));
        }
        Lumo::HLoading loading(nullptr);
        loading.setGeometry(place);
        loading.Start();
        loading.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&loading, TestPatience::EffectMs));
        ASSERT_TRUE(TakesKeyboard(desk, loading)) << "the modal indicator takes the keyboard";
        if (c.before == Before::NoticeComes) {
            dialog.show();
            ASSERT_TRUE(TakesKeyboard(desk, dialog));
        }

        loading.Stop();
        loading.hide();
        const bool noticeKeeps = c.before == Before::NoticeComes;
        QWidget &owner = noticeKeeps ? static_cast<QWidget &>(dialog) : main;
        ASSERT_TRUE(TakesKeyboard(desk, owner))
            << "focus " << desk.Focus() << ", active " << desk.ActiveWindow() << ", main " << main.winId()
            << ", dialog " << dialog.winId();
        ASSERT_TRUE(keyboard.Type("plan two"));
        QLineEdit *typedInto = noticeKeeps ? dialogWindow.field : operatorWindow.field;
        QLineEdit *other = noticeKeeps ? operatorWindow.field : dialogWindow.field;
        EXPECT_TRUE(QTest::qWaitFor([&] { return typedInto->text() == "plan two"; }, TestPatience::EffectMs))
            << typedInto->text().toStdString();
        EXPECT_TRUE(other->text().isEmpty());
    }
}
