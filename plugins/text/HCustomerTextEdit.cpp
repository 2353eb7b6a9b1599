#include "HCustomerTextEdit.h"

#include <QMimeData>

HCustomerTextEdit::HCustomerTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

void HCustomerTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        textCursor().insertText(source->text());
}
