// What the main window does for the rows of the resource trees: their
// thumbnail cells, and the checks and timing of the hover popup.
#include "MainWindow.h"

#include "HShowResInfoDialogBase.h"
#include "views/IHTreeListResourceView.h"

#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

constexpr int CellWidth = 56;
// Leaves room for the picture: 28 pixels of height plus margins of 4 above and below make 36.
constexpr int CellMinimumHeight = 38;
const QSize PictureSize(50, 28);
constexpr int PopupDelayMs = 10;
const QPoint PopupOffset(2, 2);

// Returns a cell without a parent; the tree takes it over in setItemWidget.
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
    // The picture is stretched to 50 by 28 without keeping its proportions, so a square image
    // comes out flattened. A file that cannot be read gives an empty pixmap and a blank cell.
    picture->setPixmap(QPixmap(path).scaled(PictureSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    picture->setProperty("thumbnail", path);
    column->addStretch();
    column->addWidget(picture, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    column->addStretch();
    row->addWidget(frame);
    return cell;
}

// Compares addresses and does not look inside item, so it can be asked about an entry that has
// already been deleted. It walks the whole tree, nested entries included.
bool HoldsItem(QTreeWidget *tree, const QTreeWidgetItem *item)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (*it == item)
            return true;
    }
    return false;
}

} // namespace

void MainWindow::ConnectThumbnailCell(QTreeWidget *tree, QTreeWidgetItem *item,
                                      const QSharedPointer<Lumo::IHTreeListResourceView> &view)
{
    if (!view)
        return;
    // A weak reference: the view's own connection must not keep it alive.
    QWeakPointer<Lumo::IHTreeListResourceView> weak = view;
    // Becomes null when the tree is destroyed. A tree item is no QObject and cannot be watched
    // this way, which is why BuildThumbnailCell searches for it.
    QPointer<QTreeWidget> guardedTree = tree;
    connect(view.data(), &Lumo::IHTreeListResourceView::setThumbnailSignal, this,
            [this, guardedTree, item, weak](const QString &path) {
                BuildThumbnailCell(guardedTree, item, path, weak.toStrongRef());
            });
}

void MainWindow::BuildThumbnailCell(QTreeWidget *tree, QTreeWidgetItem *item, const QString &path,
                                    const QSharedPointer<Lumo::IHTreeListResourceView> &view)
{
    // A reload deletes the entries while their row views may still report.
    if (!tree || !item || !HoldsItem(tree, item))
        return;
    // The tree owns the cell from here on and deletes the one it showed before.
    tree->setItemWidget(item, 0, NewThumbnailCell(path));
    ReleasePendingRowView(view);
}

void MainWindow::ReleasePendingRowView(const QSharedPointer<Lumo::IHTreeListResourceView> &view)
{
    if (!view)
        return;
    // The removal waits until control is back in the event loop, because this call can come from a
    // signal of the view itself. The copy held by the lambda keeps the view alive until then.
    QTimer::singleShot(0, this, [this, view] { m.pendingRowViews.removeOne(view); });
}

void MainWindow::ShowResourceInfoPopupLater()
{
    // The popup and the cursor position are both looked up when the timer fires, so a popup closed
    // in the meantime is simply skipped.
    QTimer::singleShot(PopupDelayMs, this, [this] {
        if (m.resourceInfoPopup)
            m.resourceInfoPopup->ShowAt(QCursor::pos() - PopupOffset);
    });
}

namespace {

// An empty list gives false, so the three checks below report that no menu is open when none has
// been created.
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
    // Two menus with different names belong to the input tree, and both must be closed. The search
    // covers nested children of the window, so a menu parented elsewhere would not be found.
    return !AnyVisible(findChildren<QMenu *>("InputResourceMenu")) && !AnyVisible(findChildren<QMenu *>("InputResHandMenu"));
}

bool MainWindow::NoCompositeResourceMenuOpen() const
{
    return !AnyVisible(findChildren<QMenu *>("CompositeResHandMenu"));
}
