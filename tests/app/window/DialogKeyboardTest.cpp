// Where the keyboard is when a dialog opens and when it closes, on a real
// display with no window manager and under one: keys typed at once go into the
// dialog's first field, Space there types a space rather than pressing a
// button, and once the dialog is gone keys go to the window it came from.
#include "FramelessBar.h"
#include "HEditCountDialog.h"
#include "HEditDigitalClockDialog.h"
#include "HInputPlanNameDialog.h"
#include "HInputProjectInfoDialog.h"
#include "HInputResNameDialog.h"
#include "HMessageBox.h"
#include "HNetWorkMediaDialog.h"
#include "HScreenManageDialog.h"
#include "ModalDialogs.h"
#include "StyleWindow.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "XDesk.h"
#include "XKeyboard.h"

#include "resources/HCountResourceFile.h"
#include "resources/HDigitalClockResourceFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Both tests compare Qt's view with the X server's own focus, so under any other Qt platform, such
// as offscreen, they are skipped.
bool OnX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Qt's active window must agree with the server's focus window and, where a manager runs, with the
// desk's active window too. These can change at different moments, so one alone may run ahead of
// the others. A call is only a snapshot, which is why callers poll it.
bool HasKeyboard(const XDesk &desk, const QWidget &window)
{
    // winId() creates the native window if there is none yet, so there is an id to compare.
    const xcb_window_t id = xcb_window_t(window.winId());
    return QApplication::activeWindow() == &window && desk.Focus() == id
        && (!desk.ManagerRuns() || desk.ActiveWindow() == id);
}

// Polls HasKeyboard for up to EffectMs while qWaitFor runs the event loop, then syncs with the
// manager if one runs. False therefore means either that the wait ran out or that the sync failed.
bool TakesKeyboard(XDesk &desk, const QWidget &window)
{
    return QTest::qWaitFor([&] { return HasKeyboard(desk, window); }, TestPatience::EffectMs)
        && (!desk.ManagerRuns() || desk.SyncWithManager());
}

// X keysyms, not Qt::Key values. A Latin-1 character is its own keysym, which is why 'n' can be
// passed directly further down.
constexpr xcb_keysym_t EscapeKey = 0xff1b;
constexpr xcb_keysym_t ReturnKey = 0xff0d;

// One row per dialog. The dialog is built only when its row's turn comes, and focused is an object
// name, compared as text.
struct Case {
    const char *name;
    std::function<std::unique_ptr<QDialog>()> make;
    // The widget that has the keyboard when the dialog opens.
    const char *focused;
    // Whether typing there goes into a field.
    bool typesIntoIt;
    // How the test closes it; reject() where none is given.
    std::function<void(QDialog &)> close = nullptr;
};

} // namespace

TEST(DialogKeyboard, OpensWithTheKeyboardInTheFirstFieldOrOnOkWhereTheDialogPutsIt)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    // Two rows capture these by reference and hand out their addresses, so they must outlive the
    // loop that calls make.
    Lumo::HDigitalClockResourceFile clock;
    Lumo::HCountResourceFile count;
    const Case cases[] = {
        {"new project",
         [] {
             auto dialog = std::make_unique<HInputProjectInfoDialog>(nullptr);
             dialog->SetSavePath(TestEnvironment::TempRoot());
             return std::unique_ptr<QDialog>(std::move(dialog));
         },
         "lineEditName", true},
        {"digital clock",
         [&] {
             auto dialog = std::make_unique<HEditDigitalClockDialog>();
             dialog->LoadResource(&clock);
             return std::unique_ptr<QDialog>(std::move(dialog));
         },
         "lineEditName", true},
        {"count",
         [&] {
             auto dialog = std::make_unique<HEditCountDialog>();
             dialog->LoadResource(&count, false);
             return std::unique_ptr<QDialog>(std::move(dialog));
         },
         "lineEditName", true},
        {"network media", [] { return std::unique_ptr<QDialog>(std::make_unique<HNetWorkMediaDialog>(nullptr)); },
         "lineEdit", true},
        {"plan name",
         [] {
             // Here and for the resource name the focus is expected on OK, so typesIntoIt is false
             // and nothing is typed: a space there would press the button.
             auto dialog = std::make_unique<HInputPlanNameDialog>(nullptr);
             dialog->SetInfo("Morning", 0, QString());
             return std::unique_ptr<QDialog>(std::move(dialog));
         },
         "pushButtonOk", false},
        {"resource name",
         [] {
             auto dialog = std::make_unique<HInputResNameDialog>(nullptr);
             dialog->SetName("Lobby");
             return std::unique_ptr<QDialog>(std::move(dialog));
         },
         "pushButtonOk", false},
        // Its own title bar's close button is no stop for the keyboard.
        {"screen manage",
         [] {
             return std::unique_ptr<QDialog>(std::make_unique<HScreenManageDialog>(
                 QString(), TestEnvironment::TempRoot() + "/screen-manage-settings.json", nullptr));
         },
         "listWidget", false,
         // It takes no reject but its own Cancel.
         [](QDialog &dialog) { dialog.findChild<QAbstractButton *>("pushButtonCancel")->click(); }},
    };
    XDesk desk;
    XKeyboard keyboard;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> dialog = c.make();
        dialog->setModal(true);
        // Filled in by the callback and checked after ExecWith. A failing ASSERT inside the lambda
        // would leave only the lambda, before the closing, and the modal dialog would stay open.
        QString focused;
        QString typed;
        bool keyboardCame = false, openAfterSpace = false;
        ModalDialogs::ExecWith(*dialog, [&] {
            // The same condition as in TakesKeyboard. Typing waits for it because the server sends
            // keys to its focus window, which until then may be another one.
            keyboardCame = QTest::qWaitFor([&] { return HasKeyboard(desk, *dialog); }, TestPatience::EffectMs)
                && (!desk.ManagerRuns() || desk.SyncWithManager());
            QWidget *focus = QApplication::focusWidget();
            focused = focus ? focus->objectName() : QString();
            auto *field = qobject_cast<QLineEdit *>(focus);
            // The leading space is the point: a button with the focus would take it as a click.
            // The check is endsWith because the field may already hold text: "Name" would become
            // "Name and more", or just " and more" if the old text was selected.
            if (keyboardCame && c.typesIntoIt && field && keyboard.Type(" and more")) {
                // Visibility is read only once the whole text has arrived, so the space has been
                // handled by then. If the text never comes, openAfterSpace stays false.
                if (QTest::qWaitFor([&] { return field->text().endsWith(" and more"); }, TestPatience::EffectMs))
                    openAfterSpace = dialog->isVisible();
                // Kept even after a timeout, so that the failure message shows how much arrived.
                typed = field->text();
            }
            // Reached whatever happened above, since the modal run needs the dialog closed to end.
            if (c.close)
                c.close(*dialog);
            else
                dialog->reject();
        });
        // Without the keyboard the other checks mean nothing, so the test stops here and the
        // remaining rows do not run.
        ASSERT_TRUE(keyboardCame);
        EXPECT_EQ(focused.toStdString(), c.focused);
        if (c.typesIntoIt) {
            EXPECT_TRUE(typed.endsWith(" and more")) << typed.toStdString();
            EXPECT_TRUE(openAfterSpace);
        }
    }
}

// A dialog opened from the operator's window by a key and closed by one: the
// keyboard goes back to that window, where the next key is typed. Without a
// window manager the server would leave it on the root, reached by no key.
TEST(DialogKeyboard, ClosedByAKeyItGivesTheKeyboardBackToTheWindowItWasOpenedFrom)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
    // Unlike in the first test, make gets an opener as the dialog's parent, because the keyboard
    // needs a window to go back to.
    struct Closing {
        const char *name;
        std::function<std::unique_ptr<QDialog>(QWidget *opener)> make;
        xcb_keysym_t key;
        QDialog::DialogCode result;
        // The closing brings a notice, closed in its turn by Return.
        bool noticeAfter = false;
    };
    // Escape covers rejecting, Return on a button accepting. The third row repeats the second with
    // a notice behind it, so the keyboard goes from the main window to the dialog, to the notice
    // and back.
    const Closing closings[] = {
        {"new project, Escape",
         [](QWidget *opener) {
             auto dialog = std::make_unique<HInputProjectInfoDialog>(opener);
             dialog->SetSavePath(TestEnvironment::TempRoot());
             return std::unique_ptr<QDialog>(std::move(dialog));
         },
         EscapeKey, QDialog::Rejected},
        {"resource name, Return on OK",
         [](QWidget *opener) {
             auto dialog = std::make_unique<HInputResNameDialog>(opener);
             dialog->SetName("Lobby");
             return std::unique_ptr<QDialog>(std::move(dialog));
         },
         ReturnKey, QDialog::Accepted},
        {"resource name, Return on OK, then a notice",
         [](QWidget *opener) {
             auto dialog = std::make_unique<HInputResNameDialog>(opener);
             dialog->SetName("Lobby");
             return std::unique_ptr<QDialog>(std::move(dialog));
         },
         ReturnKey, QDialog::Accepted, true},
        {"notice, Return on its button",
         [](QWidget *opener) {
             return std::unique_ptr<QDialog>(std::make_unique<HMessageBox>(opener, "Prompt", "Saved.", "OK", "", ""));
         },
         ReturnKey, QDialog::Accepted},
    };
    XDesk desk;
    XKeyboard keyboard;
    for (const Closing &c : closings) {
        SCOPED_TRACE(c.name);
        // The operator's window as the program makes it, with a field to type into.
        StyleWindow main(nullptr);
        main.setMenuWidget(main.GetTitleBar());
        // The layout hands field to central, and main takes over central, so both are deleted with
        // main at the end of the round.
        auto *central = new QWidget;
        auto *field = new QLineEdit;
        (new QVBoxLayout(central))->addWidget(field);
        main.setCentralWidget(central);
        // Leaves 100 pixels free on each side: an available area of 1280 x 1024 gives a window of
        // 1080 x 824.
        main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(100, 100, -100, -100));
        main.show();
        main.activateWindow();
        // The shortcut fires only in the active window, so the keyboard must be here before Ctrl+N
        // is pressed.
        ASSERT_TRUE(TakesKeyboard(desk, main));

        bool dialogHadKeyboard = false, closeKeyPressed = false, noticeHadKeyboard = false;
        // Neither Rejected (0) nor Accepted (1), so any other value shows that the dialog has run
        // and closed.
        int result = -1;
        QShortcut open(QKeySequence(Qt::CTRL + Qt::Key_N), &main);
        // The slot blocks in the modal runs, nested in the event loop of the wait below. That wait
        // can go on only after the slot has returned, so by then the notice is finished too.
        QObject::connect(&open, &QShortcut::activated, [&] {
            // Lives until the slot returns: while the notice is up, the dialog is closed but not
            // yet destroyed.
            std::unique_ptr<QDialog> dialog = c.make(main.centralWidget());
            result = ModalDialogs::ExecWith(*dialog, [&] {
                dialogHadKeyboard = TakesKeyboard(desk, *dialog);
                closeKeyPressed = dialogHadKeyboard && keyboard.Press(c.key);
                // Closes the dialog when the key could not be sent, so the run ends and the
                // assertions below report the failure instead of the test hanging.
                if (!closeKeyPressed)
                    dialog->reject();
            });
            if (!c.noticeAfter)
                return;
            HMessageBox notice(main.centralWidget(), "Prompt", "Added.", "OK", "", "");
            notice.setModal(true);
            ModalDialogs::ExecWith(notice, [&] {
                noticeHadKeyboard = TakesKeyboard(desk, notice);
                if (!noticeHadKeyboard || !keyboard.Press(ReturnKey))
                    notice.reject();
            });
        });
        ASSERT_TRUE(keyboard.Press('n', true));
        ASSERT_TRUE(QTest::qWaitFor([&] { return result != -1; }, TestPatience::EffectMs)) << "the dialog opened";
        // Checked in the order the steps ran, so the first failure names the step that went wrong.
        ASSERT_TRUE(dialogHadKeyboard);
        ASSERT_TRUE(closeKeyPressed);
        EXPECT_EQ(result, c.result);
        if (c.noticeAfter) {
            ASSERT_TRUE(noticeHadKeyboard) << "the notice takes the keyboard from the window given it";
        }

        // Nothing here activates the window: the keyboard has to come back through the closing
        // alone.
        ASSERT_TRUE(TakesKeyboard(desk, main))
            << "focus " << desk.Focus() << ", active " << desk.ActiveWindow() << ", main " << main.winId();
        ASSERT_TRUE(keyboard.Type("next"));
        // Equality, because the field starts empty: neither the shortcut's n nor a closing key may
        // have left anything in it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == "next"; }, TestPatience::EffectMs))
            << field->text().toStdString();
    }
}
