/*
 * Drives the modal text dialog from inside its own event loop. Call it before opening the dialog,
 * since opening a modal dialog usually blocks the caller; the timer then fires while the dialog is
 * running.
 */
#include "LookTextDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <cstdio>

void FillTextDialogWhenOpen(const QString &text, int moveEffect)
{
    QTimer::singleShot(0, [text, moveEffect] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog) {
            FillTextDialogWhenOpen(text, moveEffect); // not open yet: look again on the next pass
            return;
        }
        if (dialog->objectName() != "HEditTextDialog") {
            std::printf("no text dialog\n");
            return;
        }
        dialog->findChild<QTextEdit *>("textEdit")->setPlainText(text);
        // The slot and the widgets are reached by name, so renaming them in the dialog breaks this
        // without a compile error.
        QMetaObject::invokeMethod(dialog, "GenerateTextImgSlot");
        dialog->findChild<QComboBox *>("comboBoxMoveEffect")->setCurrentIndex(moveEffect);
        dialog->findChild<QPushButton *>("pushButtonOk")->click();
    });
}
