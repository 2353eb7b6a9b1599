/*
 * Edits a comma-separated pair as two separate numbers. Both the Up key and the selection ask
 * NumberSpan which number a position belongs to, then work on that span alone.
 */
#include "HLocationSizeLineEdit.h"

#include <QKeyEvent>

HLocationSizeLineEdit::HLocationSizeLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::selectionChanged, this, &HLocationSizeLineEdit::SnapSelection);
}

QPair<int, int> HLocationSizeLineEdit::NumberSpan(const QString &text, int position)
{
    const int comma = text.indexOf(',');
    // A position right before the comma belongs to the first number: in "12,34" positions 0 to 2
    // give start 0 and 3 to 5 give start 3, each with length 2.
    if (comma < 0 || position <= comma)
        return {0, comma < 0 ? text.size() : comma};
    return {comma + 1, text.size() - comma - 1};
}

void HLocationSizeLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up)
        IncrementNumberAtCursor();
    else
        QLineEdit::keyPressEvent(event);
}

void HLocationSizeLineEdit::IncrementNumberAtCursor()
{
    const QString current = text();
    const QPair<int, int> span = NumberSpan(current, cursorPosition());
    bool isNumber = false;
    const int value = current.mid(span.first, span.second).trimmed().toInt(&isNumber);
    if (!isNumber)
        return;
    const QString incremented = QString::number(value + 1);
    setText(current.left(span.first) + incremented + current.mid(span.first + span.second));
    // setText moves the cursor to the end, so it is put back behind the number: "9,5" becomes
    // "10,5" with the cursor at 2.
    setCursorPosition(span.first + incremented.size());
}

void HLocationSizeLineEdit::SnapSelection()
{
    if (snapping_ || !hasSelectedText())
        return;
    const QPair<int, int> span = NumberSpan(text(), selectionStart());
    if (selectionStart() == span.first && selectedText().size() == span.second)
        return;
    // setSelection emits selectionChanged, which would call this slot again.
    snapping_ = true;
    setSelection(span.first, span.second);
    snapping_ = false;
}
