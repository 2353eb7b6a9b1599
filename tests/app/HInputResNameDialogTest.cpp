/*
 * Checks the dialog that asks for a resource name. SetName fills the field and puts the focus on
 * OK, so Enter accepts the name as it stands; OK refuses a blank name and trims a valid one.
 * RetranslateUi renews the texts and also empties name and warning, so a reused dialog needs
 * SetName after it.
 */
#include "HInputResNameDialog.h"

#include "ChineseCatalogues.h"
#include "TestPatience.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include <QtPrinters.h>
#include <gtest/gtest.h>

namespace {

template<class T>
T *Child(QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(name);
}

} // namespace

TEST(HInputResNameDialog, ExecGivesOneOnlyForAValidName)
{
    HInputResNameDialog dialog(nullptr);
    dialog.SetName("clip.mp4");
    // Both attempts run inside one exec(). Had the blank name closed the dialog, GetName() would
    // not give "intro" below.
    QTimer::singleShot(0, &dialog, [&] {
        Child<QLineEdit>(dialog, "lineEdit")->setText("   ");
        Child<QPushButton>(dialog, "pushButtonOk")->click(); // refused: stays open
        Child<QLineEdit>(dialog, "lineEdit")->setText(" intro ");
        Child<QPushButton>(dialog, "pushButtonOk")->click();
    });
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_EQ(dialog.GetName(), "intro");
}

TEST(HInputResNameDialog, CancelGivesZero)
{
    HInputResNameDialog dialog(nullptr);
    dialog.SetName("clip");
    QTimer::singleShot(0, &dialog, [&] { Child<QPushButton>(dialog, "pushButtonCancel")->click(); });
    // Zero is QDialog::Rejected, while OK gives 1, QDialog::Accepted.
    EXPECT_EQ(dialog.exec(), 0);
}

TEST(HInputResNameDialog, SetNameGivesOkTheFocusAndEnterAccepts)
{
    HInputResNameDialog dialog(nullptr);
    dialog.SetName("Folder 1");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, TestPatience::EffectMs));
    EXPECT_EQ(dialog.focusWidget(), Child<QPushButton>(dialog, "pushButtonOk"));
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(HInputResNameDialog, RetranslateUiEmptiesNameAndWarning)
{
    HInputResNameDialog dialog(nullptr);
    // The asterisk makes SetName itself raise the warning, without a click on OK.
    dialog.SetName("a*b");
    ASSERT_FALSE(Child<QLabel>(dialog, "labelWarn")->text().isEmpty());
    dialog.RetranslateUi();
    EXPECT_EQ(dialog.GetName(), "");
    EXPECT_EQ(Child<QLabel>(dialog, "labelWarn")->text(), "");
    EXPECT_EQ(dialog.windowTitle(), "Input Resource Name");
}

// Kept by the library and reused: made in one language, it shows the other
// after a switch, title included.
TEST(HInputResNameDialog, RetranslateUiBringsTheTitleIntoTheNewLanguageEitherWay)
{
    // The catalogues are loaded before the dialog is built, so it starts in Chinese and the first
    // switch goes to English.
    auto chinese = std::make_unique<ChineseCatalogues>();
    ASSERT_TRUE(chinese->loaded);
    HInputResNameDialog dialog(nullptr);
    // The title is held twice, in a label and as the window title; both have to follow the
    // language.
    const auto texts = [&dialog] {
        return QStringList{Child<QLabel>(dialog, "titleLabel")->text(), dialog.windowTitle(),
                           Child<QPushButton>(dialog, "pushButtonOk")->text()};
    };
    chinese.reset();
    dialog.RetranslateUi();
    EXPECT_EQ(texts(), (QStringList{"Input Resource Name", "Input Resource Name", "OK"}));
    chinese = std::make_unique<ChineseCatalogues>();
    // The second switch shows that the same dialog also finds its way back to Chinese.
    dialog.RetranslateUi();
    const QString title = QString::fromUtf8("输入资源名称");
    EXPECT_EQ(texts(), (QStringList{title, title, QString::fromUtf8("确定")}));
}
