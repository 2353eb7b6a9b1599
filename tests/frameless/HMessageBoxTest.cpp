/*
 * Drives message boxes by clicking their real buttons and checks what exec() returns, which
 * buttons show and how long texts are laid out. Child widgets are looked up by object name, so
 * these tests depend on names such as "messageLabel" and "closeBtn".
 */
#include "HMessageBox.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QPushButton *MessageButton(HMessageBox &box, int number)
{
    // Number 2 looks up "messageButton2"; findChild gives null if no such child exists, and the
    // callers use the result unchecked.
    return box.findChild<QPushButton *>(QString("messageButton%1").arg(number));
}

} // namespace

TEST(HMessageBox, ExecReturnsTheNumberOfTheButtonClicked)
{
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        HMessageBox box(nullptr, "Prompt", "Save the plan?", "Yes", "No", "Cancel");
        // exec() blocks, so the click is queued beforehand and runs once the box's own event loop
        // turns. Capturing by reference is fine because box and number outlive that call.
        QTimer::singleShot(0, &box, [&] { MessageButton(box, number)->click(); });
        EXPECT_EQ(box.exec(), number);
    }
}

TEST(HMessageBox, ShowsOnlyButtonsWithText)
{
    HMessageBox box(nullptr, "Prompt", "Directx 11 initialization failed.", "OK", "", "");
    box.show();
    EXPECT_EQ(box.windowTitle(), "Prompt");
    EXPECT_EQ(box.findChild<QLabel *>("messageLabel")->text(), "Directx 11 initialization failed.");
    EXPECT_TRUE(MessageButton(box, 1)->isVisible());
    EXPECT_TRUE(MessageButton(box, 1)->isDefault());
    // An empty text leaves the button in place but hidden: the lookup must still find it, or this
    // line would dereference null.
    EXPECT_FALSE(MessageButton(box, 2)->isVisible());
    EXPECT_FALSE(MessageButton(box, 3)->isVisible());
}

TEST(HMessageBox, ClosingItReturnsZero)
{
    HMessageBox box(nullptr, "Prompt", "Delete?", "Yes", "No", "");
    QTimer::singleShot(0, &box, [&] { box.findChild<QToolButton *>("closeBtn")->click(); });
    EXPECT_EQ(box.exec(), 0);
}

// A long message is read whole: the label has the height its wrapped text
// needs at the width it got, and the box stays on the screen, scrolling the
// message when it is longer than the box may grow.
TEST(HMessageBox, ALongMessageIsShownWholeOrScrolls)
{
    const QString path = "/home/operator/.config/Lumaris/program/031260b6-9fa4-4b16-835d-e478d47b8a3a.lmp";
    const QString notice = QString("The plan \"Plan\" could not be read, so it shows no areas:\n%1\nThe file is kept as it "
                                   "is; a save of this plan first keeps it beside under its name ending in "
                                   "\".unreadable\".").arg(path);
    QStringList manyPaths;
    for (int i = 0; i < 60; ++i)
        manyPaths << QString("%1/resource-%2.lmpr").arg(path).arg(i);
    const struct {
        const char *name;
        QString text;
        bool scrolls;
    } cases[] = {{"one line", "Save the plan?", false},
                 {"a notice with a path", notice, false},
                 {"sixty paths", manyPaths.join('\n'), true}};
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HMessageBox box(nullptr, "Tips", c.text, "OK", "", "");
        // Shown before anything is measured, since the label gets its final width and height from
        // the layout.
        box.show();
        auto *label = box.findChild<QLabel *>("messageLabel");
        ASSERT_NE(label, nullptr);
        // Wrapped text needs more height the narrower it gets, so the need is computed at the
        // width the label really has; less height would cut off lines.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        EXPECT_EQ(box.findChild<QWidget *>("messageScroll") != nullptr, c.scrolls);
        EXPECT_LE(box.height(), screen.height());
        if (!c.scrolls) {
            // Only without scrolling must the whole label lie inside the box; a scrolled label is
            // taller than its view and may reach past it.
            EXPECT_TRUE(box.rect().contains(QRect(label->mapTo(&box, QPoint(0, 0)), label->size())));
        }
    }
}
