#include "MissingFilesNotice.h"

#include <QAbstractItemView>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
// Room for a few files before the list scrolls.
const QSize ListMinimumSize(480, 160);
// Below the message, above the buttons.
constexpr int ListPosition = 1;
} // namespace

MissingFilesNotice::MissingFilesNotice(QWidget *parent, const QString &title, const QString &text,
                                       const QStringList &files, const QString &ok)
    : HMessageBox(parent, title, text, ok, QString(), QString())
{
    auto *content = findChild<QWidget *>("messageContent");
    auto *list = new QListWidget(content);
    list->setObjectName("missingFilesList");
    list->addItems(files);
    // A path is read whole, scrolled to if need be, never cut short.
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setMinimumSize(ListMinimumSize);
    list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    qobject_cast<QVBoxLayout *>(content->layout())->insertWidget(ListPosition, list, 1);
    // As large as the files need, within the part of the screen a window may take.
    adjustSize();
}
