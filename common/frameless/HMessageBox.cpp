#include "HMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HMessageBox::HMessageBox(QWidget *parent, const QString &title, const QString &text,
                         const QString &yes, const QString &no, const QString &third)
    : HBaseDialog(parent)
{
    setModal(true);
    SetTitle(title);

    auto *content = new QWidget(this);
    content->setObjectName("messageContent");
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(16);

    auto *message = new QLabel(text, content);
    message->setObjectName("messageLabel");
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setMinimumWidth(280);
    layout->addWidget(message, 1);

    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    row->setSpacing(10);
    row->addStretch(1);
    QPushButton *first = AddButton(row, yes, 1);
    AddButton(row, no, 2);
    AddButton(row, third, 3);
    row->addStretch(1);
    first->setDefault(true);

    SetContent(content);
}

QPushButton *HMessageBox::AddButton(QLayout *row, const QString &text, int result)
{
    auto *button = new QPushButton(text, row->parentWidget());
    button->setObjectName(QString("messageButton%1").arg(result));
    if (text.isEmpty())
        button->hide();
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    row->addWidget(button);
    return button;
}
