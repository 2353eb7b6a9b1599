/*
 * Checks the style sheet installed beside the program: the colour at a fixed index, the silence of
 * Qt's parser, and the visible change that keyboard focus makes. The tests share the file reader
 * but each loads the sheet afresh. An application style sheet outlives the test that sets it, so
 * the tests that install one put back an empty sheet at the end.
 */
#include "TestEnvironment.h"

#include "TestPatience.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

QStringList warnings;

// A Qt message handler is a plain function and can carry no state, so it gathers into the
// file-level list, which a test must clear first. Messages of other types are dropped while it is
// installed.
void CollectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warnings << message;
}

// A file that cannot be opened gives an empty string, which the first test rejects before it cuts
// the colour out.
QString ReadStyleSheet()
{
    QFile file(TestEnvironment::AppDir() + "/assets/darkstyle.css");
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

} // namespace

// The program builds its palette from the seven characters at index 20.
TEST(DarkStyle, InstalledWithThePaletteColourWhereTheProgramReadsIt)
{
    const QString sheet = ReadStyleSheet();
    ASSERT_FALSE(sheet.isEmpty());
    // Characters 20 to 26, a hash sign and six digits. Text moved by one character no longer
    // parses as a colour.
    const QColor colour(sheet.mid(20, 7));
    ASSERT_TRUE(colour.isValid());
    EXPECT_EQ(colour, QColor("#262B36"));
}

TEST(DarkStyle, ParsesWithoutWarnings)
{
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
    qApp->setStyleSheet(ReadStyleSheet());
    QWidget window;
    new QPushButton("OK", &window);
    new QLineEdit(&window);
    new QScrollBar(&window);
    // Declared after the window, so it is destroyed first; otherwise the parent would delete an
    // object on the stack.
    QMenu menu(&window);
    window.show();
    // The menu is never shown, so it has to be polished by hand for the sheet to be applied to it.
    menu.ensurePolished();
    qApp->setStyleSheet(QString());
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

// Keys go to the control with the focus; the operator must see which one it is
// before Space presses it.
TEST(DarkStyle, TheControlWithTheKeyboardLooksDifferentFromTheSameControlWithout)
{
    qApp->setStyleSheet(ReadStyleSheet());
    struct Case {
        const char *name;
        std::function<QWidget *()> make;
    };
    const Case cases[] = {
        {"button", [] { return new QPushButton("Cancel"); }},
        {"default button",
         [] {
             auto *button = new QPushButton("OK");
             button->setDefault(true);
             return button;
         }},
        {"tool button", [] { return new QToolButton; }},
        {"check box", [] { return new QCheckBox("Loop"); }},
        {"checked check box",
         [] {
             auto *box = new QCheckBox("Loop");
             box->setChecked(true);
             return box;
         }},
        {"radio button", [] { return new QRadioButton("Count down"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        // Gives the focus another place to be, so that both pictures come from the same active
        // window.
        auto *elsewhere = new QLineEdit;
        QWidget *control = c.make();
        layout->addWidget(elsewhere);
        layout->addWidget(control);
        window.show();
        // A widget has the focus only while its window is active.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, TestPatience::EffectMs));
        elsewhere->setFocus();
        const QImage without = control->grab().toImage();
        control->setFocus();
        ASSERT_TRUE(control->hasFocus());
        const QImage with = control->grab().toImage();
        EXPECT_NE(with, without);
    }
    qApp->setStyleSheet(QString());
}
