// Where the keyboard is when a dialog opens, on a real display with no window
// manager and under one: keys typed at once go into the dialog's first field,
// and Space there types a space rather than pressing a button.
#include "HEditCountDialog.h"
#include "HEditDigitalClockDialog.h"
#include "HInputPlanNameDialog.h"
#include "HInputProjectInfoDialog.h"
#include "HInputResNameDialog.h"
#include "HNetWorkMediaDialog.h"
#include "ModalDialogs.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "XDesk.h"
#include "XKeyboard.h"

#include "resources/HCountResourceFile.h"
#include "resources/HDigitalClockResourceFile.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

bool OnX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool HasKeyboard(const XDesk &desk, const QWidget &window)
{
    const xcb_window_t id = xcb_window_t(window.winId());
    return QApplication::activeWindow() == &window && desk.Focus() == id
        && (!desk.ManagerRuns() || desk.ActiveWindow() == id);
}

struct Case {
    const char *name;
    std::function<std::unique_ptr<QDialog>()> make;
    // The widget that has the keyboard when the dialog opens.
    const char *focused;
    // Whether typing there goes into a field.
    bool typesIntoIt;
};

} // namespace

TEST(DialogKeyboard, OpensWithTheKeyboardInTheFirstFieldOrOnOkWhereTheDialogPutsIt)
{
    if (!OnX())
        GTEST_SKIP() << "needs an X server";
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
    };
    XDesk desk;
    XKeyboard keyboard;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> dialog = c.make();
        dialog->setModal(true);
        QString focused;
        QString typed;
        bool keyboardCame = false, openAfterSpace = false;
        ModalDialogs::ExecWith(*dialog, [&] {
            keyboardCame = QTest::qWaitFor([&] { return HasKeyboard(desk, *dialog); }, TestPatience::EffectMs)
                && (!desk.ManagerRuns() || desk.SyncWithManager());
            QWidget *focus = QApplication::focusWidget();
            focused = focus ? focus->objectName() : QString();
            auto *field = qobject_cast<QLineEdit *>(focus);
            if (keyboardCame && c.typesIntoIt && field && keyboard.Type(" and more")) {
                if (QTest::qWaitFor([&] { return field->text().endsWith(" and more"); }, TestPatience::EffectMs))
                    openAfterSpace = dialog->isVisible();
                typed = field->text();
            }
            dialog->reject();
        });
        ASSERT_TRUE(keyboardCame);
        EXPECT_EQ(focused.toStdString(), c.focused);
        if (c.typesIntoIt) {
            EXPECT_TRUE(typed.endsWith(" and more")) << typed.toStdString();
            EXPECT_TRUE(openAfterSpace);
        }
    }
}
