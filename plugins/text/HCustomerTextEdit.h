#pragma once

#include <QTextEdit>

// The text dialog's editor: pasted and dropped text arrives as plain text in the
// format at the cursor; the look of the text comes from the dialog's tools only.
// Tab types a tab; Ctrl+Tab and Ctrl+Shift+Tab move the focus on and back.
class HCustomerTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit HCustomerTextEdit(QWidget *parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
};
