#pragma once

#include <QLineEdit>

class QToolButton;

// The edit window's address line: the page's icon at its left end, a clear
// button at its right end that shows while there is text to clear.
class HUrlLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit HUrlLineEdit(QWidget *parent = nullptr);

    void SetIcon(const QIcon &icon);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateClearButton(const QString &text);

    QToolButton *m_iconButton;
    QToolButton *m_clearButton;
};
