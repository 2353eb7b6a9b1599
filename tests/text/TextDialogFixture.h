#pragma once

#include "HEditTextDialog.h"

#include <QTemporaryDir>

class HCustomerTextEdit;
#include <functional>
#include <gtest/gtest.h>

// A text dialog on a new text record whose picture goes into a temporary folder;
// fonts as the program installs them at start-up.
class TextDialogTest : public ::testing::Test
{
protected:
    TextDialogTest();

    // Loads the record into the dialog (a new resource: the default text).
    void Load(HEditTextDialog &dialog);
    template <class T>
    static T *Child(const HEditTextDialog &dialog, const char *name)
    {
        return dialog.findChild<T *>(name);
    }
    static QSizeF TipsSize(const HEditTextDialog &dialog);
    // Whether any pixel of the row is not fully transparent.
    static bool RowHasInk(const QImage &image, int y);
    static void ClickOk(HEditTextDialog &dialog);
    // A key to the window that has the keyboard, as a user's: an open list's, else the dialog's.
    static void Key(const HEditTextDialog &dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void Type(const HEditTextDialog &dialog, const QString &text);
    // Shows the dialog and gives the widget the keyboard focus; false when it never gets it.
    static bool Focus(HEditTextDialog &dialog, QWidget *widget);
    // Loads, shows and settles the dialog with the keyboard focus in its editor;
    // null when the editor never gets the focus.
    HCustomerTextEdit *ReadyToType(HEditTextDialog &dialog);
    // Runs events past the dialog's initial sync until the generation timer is idle
    // (the loading's picture is made).
    static bool Settled(const HEditTextDialog &dialog);
    // Runs events until the condition holds; false after ten seconds.
    static bool WaitFor(const std::function<bool()> &condition);

    QTemporaryDir dir;
    Lumo::HTextResourceFile record;
};
