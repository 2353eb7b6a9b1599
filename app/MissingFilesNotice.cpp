#include "MissingFilesNotice.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Room for a few files before the list scrolls.
const QSize ListMinimumSize(480, 160);
} // namespace

MissingFilesNotice::MissingFilesNotice(QWidget *parent, const QString &title, const QString &text,
                                       const QStringList &files, const QString &ok)
    : HBaseDialog(parent)
{
    setModal(true);
    SetTitle(title);

    auto *content = new QWidget(this);
    content->setObjectName("messageContent");
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);

    auto *message = new QLabel(text, content);
    message->setObjectName("messageLabel");
    message->setWordWrap(true);
    layout->addWidget(message);

    auto *list = new QListWidget(content);
    list->setObjectName("missingFilesList");
    list->addItems(files);
    // A path is read whole, scrolled to if need be, never cut short.
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setMinimumSize(ListMinimumSize);
    list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    layout->addWidget(list, 1);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *button = new QPushButton(ok, content);
    button->setObjectName("messageButton1");
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, [this] { done(1); });
    row->addWidget(button);
    row->addStretch(1);
    layout->addLayout(row);

    SetContent(content);
    // As large as the files need, within the part of the screen a window may take.
    adjustSize();
}
