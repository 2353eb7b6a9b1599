/*
 * Reduces pasted and dropped content to plain text and turns Tab with Ctrl into a focus move,
 * leaving other keys to QTextEdit.
 */
#include "HCustomerTextEdit.h"

#include <QKeyEvent>
#include <QMimeData>

HCustomerTextEdit::HCustomerTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

void HCustomerTextEdit::insertFromMimeData(const QMimeData *source)
{
    // Content without text, such as a bare image, inserts nothing.
    if (source->hasText())
        textCursor().insertText(source->text());
}

void HCustomerTextEdit::keyPressEvent(QKeyEvent *event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (!tab || !(event->modifiers() & Qt::ControlModifier)) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    // QTextEdit keeps the focus for its own Tab; the window's chain is QWidget's.
    const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
    // Shift+Tab may arrive as Backtab or as Tab with Shift; both go back.
    QWidget::focusNextPrevChild(forward);
    event->accept();
}
