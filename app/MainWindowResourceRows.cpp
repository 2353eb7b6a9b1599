// What the main window does for the rows of the resource trees: their
// thumbnail cells, and the checks and timing of the hover popup.
#include "MainWindow.h"

#include "HShowResInfoDialogBase.h"
#include "views/IHTreeListResourceView.h"
#include "IResourceLibrary.h"

#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int CellWidth = 56;
constexpr int CellMinimumHeight = 38;
const QSize PictureSize(50, 28);
constexpr int PopupDelayMs = 10;
const QPoint PopupOffset(2, 2);

QWidget *NewThumbnailCell(const QString &path)
{
    auto *cell = new QWidget;
    cell->setFixedWidth(CellWidth);
    cell->setMinimumHeight(CellMinimumHeight);
    cell->setStyleSheet("border:none;");
    cell->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(4, 4, 4, 4);
    auto *frame = new QFrame(cell);
    frame->setStyleSheet("background: #262B36;");
    frame->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    auto *picture = new QLabel(frame);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(QPixmap(path).scaled(PictureSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    picture->setProperty("thumbnail", path);
    column->addStretch();
    column->addWidget(picture, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    column->addStretch();
    row->addWidget(frame);
    return cell;
}

} // namespace

void MainWindow::BuildThumbnailCell(QTreeWidget *tree, QTreeWidgetItem *item, const QString &path,
                                    const QSharedPointer<Lumo::IHTreeListResourceView> &view)
{
    if (!tree || !item)
        return;
    tree->setItemWidget(item, 0, NewThumbnailCell(path));
    if (view && resources_)
        resources_->ReleasePendingRowView(view);
}

void MainWindow::ShowResourceInfoPopupLater()
{
    QTimer::singleShot(PopupDelayMs, this, [this] {
        if (m.resourceInfoPopup)
            m.resourceInfoPopup->ShowAt(QCursor::pos() - PopupOffset);
    });
}

namespace {

bool AnyVisible(const QList<QMenu *> &menus)
{
    for (const QMenu *menu : menus) {
        if (menu->isVisible())
            return true;
    }
    return false;
}

} // namespace

bool MainWindow::NoLocalResourceMenuOpen() const
{
    // The add menu and the item menu of the local tree share this name.
    return !AnyVisible(findChildren<QMenu *>("localResourceMenu"));
}

bool MainWindow::NoInputResourceMenuOpen() const
{
    return !AnyVisible(findChildren<QMenu *>("InputResourceMenu")) && !AnyVisible(findChildren<QMenu *>("InputResHandMenu"));
}

bool MainWindow::NoCompositeResourceMenuOpen() const
{
    return !AnyVisible(findChildren<QMenu *>("CompositeResHandMenu"));
}
