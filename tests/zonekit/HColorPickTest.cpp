/*
 * Covers both ways HColorPick gets a colour: from an installed picker function, or from the modal
 * colour dialog when none is installed.
 */
#include "widgets/HColorPick.h"

#include <QApplication>
#include <QColorDialog>
#include <QTimer>

#include <gtest/gtest.h>

TEST(HColorPick, AnInstalledPickerAnswersInPlaceOfTheDialog)
{
    QColor seenInitial;
    QString seenTitle;
    HColorPick::SetPicker([&](const QColor &initial, QWidget *, const QString &title) {
        seenInitial = initial;
        seenTitle = title;
        return QColor(Qt::green);
    });
    EXPECT_EQ(HColorPick::Pick(Qt::red, nullptr, "Color Editor"), QColor(Qt::green));
    EXPECT_EQ(seenInitial, QColor(Qt::red));
    EXPECT_EQ(seenTitle, "Color Editor");
    // The picker captures local variables by reference and is kept beyond this call, so it must be
    // removed before they go away and before another test expects the dialog.
    HColorPick::SetPicker({});
}

TEST(HColorPick, WithoutAPickerTheColourDialogRunsAndACancelGivesNoColour)
{
    QString shownTitle;
    // Pick blocks while the dialog is open, so the timer is queued first and fires inside the
    // dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownTitle = dialog->windowTitle();
        dialog->reject();
    });
    EXPECT_FALSE(HColorPick::Pick(Qt::red, nullptr, "Pick").isValid());
    EXPECT_EQ(shownTitle, "Pick");
}
