/*
 * Shows a library of folders and resources as a tree, lets the user rearrange rows with the mouse,
 * and reports hovering, right presses and files dropped from outside. Loading walks the library's
 * entries; a factory callback fills each resource row, whose user data then holds its record,
 * while a folder row holds a text. A press remembers the held row, moves show a floating preview,
 * and the release either rebuilds the row at its new place or reports it as dragged out.
 * Remembered row pointers do not own their rows and must be dropped before those are deleted.
 */
#include "HResourcesTreeWidget.h"

#include "HHoverReporter.h"
#include "HResourceRowIcon.h"
#include "HTreeWidgetItem.h"
#include "IHTreeListResourceView.h"
#include "resources/IHResourceFile.h"

#include "HCompositeResManager.h"
#include "HInputSourceResManager.h"
#include "HResourceFile.h"
#include "HResourceFolder.h"
#include "HResourceManager.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QtDebug>

namespace Lumo {

const QString HResourcesTreeWidget::FolderIcon = QStringLiteral(":/images/new/resources_type_folder.svg");

namespace {

const QSize FolderIconSize(48, 28);
const QSize ResourceIconSize(50, 28);

// Null for a folder row, whose user data is a text and does not convert to a record. Other methods
// rely on this to tell resources from folders.
QSharedPointer<IHResourceFile> RecordOf(const QTreeWidgetItem *item)
{
    const auto *row = dynamic_cast<const HTreeWidgetItem *>(item);
    return row ? row->userData().value<QSharedPointer<IHResourceFile>>() : nullptr;
}

QString UserDataText(const QTreeWidgetItem *item)
{
    const auto *row = dynamic_cast<const HTreeWidgetItem *>(item);
    return row ? row->userData().toString() : QString();
}

QString ThumbnailOf(const QTreeWidgetItem *item)
{
    const auto *row = dynamic_cast<const HTreeWidgetItem *>(item);
    return row ? row->thumbnail() : QString();
}

// A row stays unless both its name and the filter are given and the name lacks the filter.
bool NamePasses(const QString &name, const QString &filter)
{
    return name.isEmpty() || filter.isEmpty() || name.contains(filter, Qt::CaseInsensitive);
}

} // namespace

HResourcesTreeWidget::HResourcesTreeWidget(QWidget *parent)
    : HResourcesTreeWidget(parent, nullptr)
{
}

HResourcesTreeWidget::HResourcesTreeWidget(QWidget *parent, void *owner)
    : QTreeWidget(parent)
    , m_owner(owner)
    , m_hover(new HHoverReporter(this))
{
    setColumnCount(4);
    setHeaderItem(new QTreeWidgetItem);
    UpdateUILang();
    setIndentation(15);
    setMinimumSize(450, 400);
    setHeaderHidden(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);

    const int rest = width() - 80;
    setColumnWidth(0, 70);
    setColumnWidth(1, int(rest * 0.3));
    setColumnWidth(2, int(rest * 0.3));
    setColumnWidth(3, int(rest * 0.1));
    // Only column 1 keeps the width set above; the stretched columns share what is left and follow
    // the tree's size.
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::Fixed);
    header()->setSectionResizeMode(2, QHeaderView::Stretch);
    header()->setSectionResizeMode(3, QHeaderView::Stretch);

    setAcceptDrops(true);
    // Hovering needs move events while no button is held, which Qt sends only with tracking on.
    setMouseTracking(true);
    // Rows move through the mouse handlers; Qt's drag and drop serves drops from outside only.
    setDragDropMode(QAbstractItemView::DropOnly);

    connect(m_hover, &HHoverReporter::Report, this, &HResourcesTreeWidget::HoverItemInfoSignal);
}

HResourcesTreeWidget::~HResourcesTreeWidget()
{
    delete m_preview;
}

void HResourcesTreeWidget::loadResourcesToTreeWidget(QSharedPointer<HResourceManager> manager, QString filter,
                                                     bool flag)
{
    // A null manager counts as an empty library: the tree is cleared rather than left with its old
    // rows.
    LoadLibrary(manager ? manager->resourceList() : QList<HResourceItem *>(), filter, flag, true);
}

void HResourcesTreeWidget::loadInputSourceResToTreeWidget(QSharedPointer<HInputSourceResManager> manager,
                                                          QString filter)
{
    // Top folders here get their icon widget but no thumbnail path from SetFolderData, which is
    // where the drag preview takes its picture from.
    LoadLibrary(manager ? manager->InputResList() : QList<HResourceItem *>(), filter, false, false);
}

void HResourcesTreeWidget::loadCompositeResToTreeWidget(QSharedPointer<HCompositeResManager> manager,
                                                        QString filter)
{
    LoadLibrary(manager ? manager->CompositeResList() : QList<HResourceItem *>(), filter, false, false);
}

void HResourcesTreeWidget::loadChildItems(HTreeWidgetItem *parent, HResourceFolder *folder, QString filter,
                                          bool flag)
{
    // Also ends the work for a missing row or folder, so callers need not check.
    if (!parent || !folder)
        return;
    for (HResourceItem *entry : folder->resourceList()) {
        if (auto *subFolder = dynamic_cast<HResourceFolder *>(entry)) {
            // Constructing the row with its parent puts it in the tree at once, provided the
            // parent is already there; the icon widgets set below depend on that.
            auto *row = new HTreeWidgetItem(parent);
            SetFolderData(row, subFolder->RandNum(), true);
            loadChildItems(row, subFolder, filter, flag);
            setFolderItemIcon(row, FolderIcon, subFolder->Name(), FolderIconSize);
            if (!filter.isEmpty())
                row->setExpanded(true);
        } else if (auto *file = dynamic_cast<HResourceFile *>(entry)) {
            LoadChildResource(parent, file->file(), filter);
        }
    }
}

void HResourcesTreeWidget::setFolderItemIcon(HTreeWidgetItem *item, const QString &icon, QString name, QSize size)
{
    // The name is written together with the icon, so a missing icon file leaves the row's name
    // untouched as well.
    if (!item || !QFile::exists(icon))
        return;
    setItemWidget(item, 0, HResourceRowIcon::NewIconLabel(icon, size, 5));
    item->setText(1, name);
}

void HResourcesTreeWidget::setResourceItemIcon(HTreeWidgetItem *item, const QString &thumbnail, QSize size)
{
    if (item && QFile::exists(thumbnail))
        setItemWidget(item, 0, HResourceRowIcon::NewThumbnailWidget(thumbnail, size));
}

void HResourcesTreeWidget::setLoadResFileCallback(LoadResFileCallback factory)
{
    // A null factory is ignored and the one set earlier stays in use.
    if (factory)
        m_factory = factory;
}

// Rebuilds the contents of source below target and leaves source as it is. Folders are copied
// recursively, while resource rows are made anew by the factory from their record's path. The name
// and icon of target itself are left to the caller.
void HResourcesTreeWidget::copyTreeItem(HTreeWidgetItem *&source, HTreeWidgetItem *&target)
{
    // Copying into its own subtree would never end.
    if (!source || !target || target == source || isDescendantItem(target, source))
        return;
    SetFolderData(target, UserDataText(source), true);
    for (int i = 0; i < source->childCount(); ++i) {
        QTreeWidgetItem *child = source->child(i);
        auto *copy = new HTreeWidgetItem(target);
        if (IsFolderRow(child)) {
            auto *childFolder = dynamic_cast<HTreeWidgetItem *>(child);
            copyTreeItem(childFolder, copy);
            setFolderItemIcon(copy, FolderIcon, child->text(1), FolderIconSize);
            continue;
        }
        // A child without a record, or one whose file is gone or refused by the factory, is left
        // out of the copy.
        const QSharedPointer<IHResourceFile> record = RecordOf(child);
        if (record && FillRow(copy, record->fileDes))
            setResourceItemIcon(copy, copy->thumbnail(), ResourceIconSize);
        else
            delete copy;
    }
}

// Climbs from the item towards the root. A row is not its own descendant, so callers test for
// equality separately.
bool HResourcesTreeWidget::isDescendantItem(QTreeWidgetItem *item, QTreeWidgetItem *ancestor)
{
    if (!item || !ancestor)
        return false;
    for (QTreeWidgetItem *parent = item->parent(); parent; parent = parent->parent()) {
        if (parent == ancestor)
            return true;
    }
    return false;
}

int HResourcesTreeWidget::getNewNameIndex()
{
    QSet<int> numbers;
    for (int i = 0; i < topLevelItemCount(); ++i)
        CollectNameNumbers(topLevelItem(i), numbers);
    // Takes the smallest free number, filling gaps: with resources named "Image 1", "Image 2" and
    // "Clip 4" the numbers are 1, 2 and 4, and the result is 3.
    int index = 1;
    while (numbers.contains(index))
        ++index;
    return index;
}

void HResourcesTreeWidget::UpdateUILang()
{
    setHeaderLabels({tr("Thumbnail"), tr("Name"), tr("Resolution"), tr("Type")});
}

QWidget *HResourcesTreeWidget::ItemWidget(QTreeWidgetItem *item)
{
    return itemWidget(item, 0);
}

void HResourcesTreeWidget::resetHoveredItem()
{
    m_hover->Reset();
}

void HResourcesTreeWidget::InitShotLabel()
{
    // An existing preview is kept, which makes this cheap to call on every move of a drag.
    if (m_preview)
        return;
    m_preview = new QLabel(this);
    m_preview->setWindowOpacity(0.95);
    // These flags turn the child label into a window of its own, so it can follow the cursor
    // beyond the tree's edges.
    m_preview->setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    // The preview lies under the cursor; without this it would catch the mouse events meant for
    // the tree.
    m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!m_heldItem)
        return;
    const QSharedPointer<IHResourceFile> record = RecordOf(m_heldItem);
    const bool video = record && record->resourceType.compare(QLatin1String("VIDEO"), Qt::CaseInsensitive) == 0;
    const QSize size = video ? m_videoPreviewSize : m_previewSize;
    // From here on a return leaves the label created but empty and hidden, so m_preview is
    // non-null after this method whatever the row offers.
    if (!record && IsFolderRow(m_heldItem) && UserDataText(m_heldItem).isEmpty())
        return;
    const QImage image(ThumbnailOf(m_heldItem));
    if (image.isNull())
        return;
    m_preview->setPixmap(QPixmap::fromImage(image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    m_preview->resize(size);
    m_preview->show();
}

void HResourcesTreeWidget::mousePressEvent(QMouseEvent *event)
{
    // While the left button is down, presses of other buttons are dropped, so the held row cannot
    // change in the middle of a drag.
    if (m_leftButtonHeld)
        return;
    emit mousePressSignal();
    resetHoveredItem();
    m_dragging = false;
    emit HoverItemInfoSignal(m_hover->Position(), nullptr, false);

    if (event->button() == Qt::LeftButton) {
        m_leftButtonHeld = true;
        m_heldItem = itemAt(event->pos());
        // A row with neither a record nor a type text is not something that can be dragged.
        if (m_heldItem && !RecordOf(m_heldItem) && m_heldItem->text(3).isEmpty())
            m_heldItem = nullptr;
    } else if (event->button() == Qt::RightButton) {
        m_rightClickItem = dynamic_cast<HTreeWidgetItem *>(itemAt(event->pos()));
        // The item menu acts on the selection (Delete): a press beside it starts a
        // new one, or rows chosen earlier would go with the pressed one.
        if (m_rightClickItem && !m_rightClickItem->isSelected())
            clearSelection();
        if (m_rightClickItem)
            m_rightClickItem->setSelected(true);
        // The event position is relative to the viewport, not to the whole tree with its header,
        // so the viewport does the mapping.
        EmitRightPress(viewport()->mapToGlobal(event->pos()));
    }
    if (!m_heldItem)
        setCurrentItem(nullptr);
    QTreeWidget::mousePressEvent(event);
}

void HResourcesTreeWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_leftButtonHeld)
        DragMove(event);
    else
        HoverMove(event);
}

void HResourcesTreeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_leftButtonHeld = false;
        resetHoveredItem();
        // m_dragging is set by the first move with a held row, so a plain click never gets as far
        // as moving anything.
        if (m_dragMoveEnabled && m_dragging)
            ReleaseDrag(event);
        setCursor(Qt::ArrowCursor);
    }
    m_dragging = false;
    QTreeWidget::mouseReleaseEvent(event);
}

void HResourcesTreeWidget::leaveEvent(QEvent *event)
{
    m_hover->Leave();
    QTreeWidget::leaveEvent(event);
}

void HResourcesTreeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    resetHoveredItem();
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void HResourcesTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    resetHoveredItem();
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    // Marks the row that would receive the files. Between rows the last marked one stays selected.
    if (QTreeWidgetItem *row = itemAt(event->pos())) {
        clearSelection();
        row->setSelected(true);
    }
    event->acceptProposedAction();
}

void HResourcesTreeWidget::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls())
        return;
    // Accepted before the row is looked up: a drop beside the rows is taken but reports nothing.
    event->acceptProposedAction();
    QTreeWidgetItem *row = itemAt(event->pos());
    if (!row)
        return;
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls())
        files << url.toLocalFile();
    if (!files.isEmpty())
        emit DragResourceFolderExSignal(row, files);
}

void HResourcesTreeWidget::LoadLibrary(const QList<HResourceItem *> &entries, const QString &filter, bool flag,
                                       bool topFolderThumbnail)
{
    // Must come before clear(), which deletes the rows that the held, right-clicked and hovered
    // pointers refer to.
    ForgetRows();
    clear();
    for (HResourceItem *entry : entries) {
        if (auto *folder = dynamic_cast<HResourceFolder *>(entry))
            LoadTopFolder(folder, filter, flag, topFolderThumbnail);
        else if (auto *file = dynamic_cast<HResourceFile *>(entry))
            LoadTopResource(file->file(), filter);
    }
}

void HResourcesTreeWidget::LoadTopFolder(HResourceFolder *folder, const QString &filter, bool flag,
                                         bool withThumbnail)
{
    auto *row = new HTreeWidgetItem;
    SetFolderData(row, folder->RandNum(), withThumbnail);
    // In the tree before its children load, so that their rows can take their icon widgets.
    addTopLevelItem(row);
    loadChildItems(row, folder, filter, flag);
    // Under a filter a folder stays if its own name matches or a child row remains. Subfolders are
    // added whatever the filter says, so one subfolder is enough to keep it.
    if (!filter.isEmpty() && !folder->Name().contains(filter, Qt::CaseInsensitive) && row->childCount() == 0) {
        delete row;
        return;
    }
    setFolderItemIcon(row, FolderIcon, folder->Name(), FolderIconSize);
    if (!filter.isEmpty())
        row->setExpanded(true);
}

void HResourcesTreeWidget::LoadTopResource(const QString &path, const QString &filter)
{
    auto *row = new HTreeWidgetItem;
    // The row is filled and tested before it enters the tree, so a rejected one never appears. Its
    // icon waits until after the insertion, because an item widget needs a row that is in the
    // tree.
    if (!FillRow(row, path) || !NamePasses(row->text(1), filter)) {
        delete row;
        return;
    }
    addTopLevelItem(row);
    setResourceItemIcon(row, row->thumbnail(), ResourceIconSize);
}

void HResourcesTreeWidget::LoadChildResource(HTreeWidgetItem *parent, const QString &path, const QString &filter)
{
    // Unlike a top row, this one is in its parent from the start; deleting it on rejection also
    // takes it out of the parent.
    auto *row = new HTreeWidgetItem(parent);
    if (!FillRow(row, path) || !NamePasses(row->text(1), filter)) {
        delete row;
        return;
    }
    setResourceItemIcon(row, row->thumbnail(), ResourceIconSize);
}

bool HResourcesTreeWidget::FillRow(HTreeWidgetItem *row, const QString &path)
{
    if (!m_factory || !QFile::exists(path))
        return false;
    const QSharedPointer<IHTreeListResourceView> view = m_factory(m_owner, this, row, path);
    // The factory must return a view bound to this very row; anything else counts as a failure,
    // and the callers delete the row. Only the thumbnail path is set here, so the name and type
    // texts are the factory's to fill.
    if (!view || view->GetTreeListWidget() != row)
        return false;
    row->setThumbnail(view->GetThumbnail());
    return true;
}

void HResourcesTreeWidget::ForgetRows()
{
    m_heldItem = nullptr;
    m_rightClickItem = nullptr;
    m_hover->ForgetRows();
}

void HResourcesTreeWidget::SetFolderData(HTreeWidgetItem *row, const QString &randNum, bool withThumbnail)
{
    // This text is the mark of a folder that IsFolderRow compares with, so both must use the same
    // source string.
    row->setText(3, tr("folder"));
    row->setUserData(randNum);
    if (withThumbnail)
        row->setThumbnail(FolderIcon);
}

bool HResourcesTreeWidget::IsFolderRow(const QTreeWidgetItem *item) const
{
    return item && item->text(3) == tr("folder");
}

void HResourcesTreeWidget::CollectNameNumbers(QTreeWidgetItem *item, QSet<int> &numbers) const
{
    // Only resource names count; a folder contributes the rows below it, not its own name.
    if (RecordOf(item)) {
        static const QRegularExpression trailingDigits(QStringLiteral("(\\d+)$"));
        const QRegularExpressionMatch match = trailingDigits.match(item->text(1));
        // "Image 007" gives 7. A name without trailing digits, or with a number too large for an
        // int, gives 0 and is left out.
        const int number = match.hasMatch() ? match.captured(1).toInt(nullptr, 10) : 0;
        if (number > 0)
            numbers.insert(number);
        return;
    }
    for (int i = 0; i < item->childCount(); ++i)
        CollectNameNumbers(item->child(i), numbers);
}

void HResourcesTreeWidget::HoverMove(QMouseEvent *event)
{
    if (m_preview && m_preview->isVisible())
        m_preview->hide();
    QTreeWidgetItem *row = itemAt(event->pos());
    if (!row) {
        resetHoveredItem();
        return;
    }
    m_hover->Hover(row, event->globalPos());
}

void HResourcesTreeWidget::DragMove(QMouseEvent *event)
{
    resetHoveredItem();
    if (!m_heldItem || !m_dragMoveEnabled)
        return;
    InitShotLabel();
    // Set before the icon check below, so a row without an icon can still be moved, just without a
    // preview.
    m_dragging = true;
    const QPoint cursor = event->globalPos();
    // Known for every row, so that a release inside the tree is never taken for a drag out.
    m_cursorInside = rect().contains(mapFromGlobal(cursor));
    // A row without an icon widget has no thumbnail file to follow the cursor.
    if (!itemWidget(m_heldItem, 0))
        return;
    // Centred on the cursor but 20 pixels lower: a 100 x 60 preview with the cursor at (500, 300)
    // goes to (450, 290).
    m_preview->move(cursor.x() - m_preview->width() / 2, cursor.y() - m_preview->height() / 2 + 20);
    const bool overRow = m_cursorInside && itemAt(event->pos());
    setCursor(overRow ? Qt::DragMoveCursor : Qt::ArrowCursor);
    if (m_preview->isHidden())
        m_preview->show();
}

void HResourcesTreeWidget::ReleaseDrag(QMouseEvent *event)
{
    QTreeWidgetItem *target = itemAt(event->pos());
    // A drop on the held row or into its own subtree is refused, since the held row is deleted
    // with everything below it once the new one stands.
    if (target && m_heldItem && target != m_heldItem && !isDescendantItem(target, m_heldItem))
        MoveHeldItemOnto(target);
    const QPoint releasePoint = TakePreview(event->globalPos());
    // A successful move has set m_heldItem to null, so one release never both moves a row and
    // reports it as dragged out. The local shared pointer keeps the record alive while directly
    // connected slots use the raw one.
    const QSharedPointer<IHResourceFile> record = RecordOf(m_heldItem);
    if (m_heldItem && !m_cursorInside && record)
        emit DragItemReleaseSignal(releasePoint, record.data());
}

// Moves by building a new row and deleting the old one. A resource row that cannot be rebuilt
// leaves the held row where it was.
void HResourcesTreeWidget::MoveHeldItemOnto(QTreeWidgetItem *target)
{
    auto *held = dynamic_cast<HTreeWidgetItem *>(m_heldItem);
    if (!held)
        return;
    const bool folder = IsFolderRow(held);
    auto *moved = new HTreeWidgetItem;
    // Receives the path or user text of a moved resource and stays empty for a folder;
    // sigTreeViewChanged passes it on.
    QString key;
    if (folder) {
        // Placed first, so that the copied rows below it can take their icon widgets.
        InsertMovedRow(moved, target);
        copyTreeItem(held, moved);
        moved->setThumbnail(FolderIcon);
    } else {
        const bool filled = RecreateResourceRow(moved, held, &key);
        qDebug() << "[move to]" << moved->text(3) << target->text(3);
        if (!filled) {
            delete moved;
            return;
        }
    }
    // Read now because the held row is deleted before the folder icon and name are set.
    const QString name = held->text(1);
    // The right-clicked row may be the held one or lie below it, and would point to a deleted row
    // after the next step.
    if (m_rightClickItem == held || isDescendantItem(m_rightClickItem, held))
        m_rightClickItem = nullptr;
    delete held;
    m_heldItem = nullptr;
    if (folder) {
        setFolderItemIcon(moved, moved->thumbnail(), name, FolderIconSize);
    } else {
        InsertMovedRow(moved, target);
        setResourceItemIcon(moved, moved->thumbnail(), ResourceIconSize);
    }
    // Deleting the held row made a neighbour current; the operator still holds the moved one.
    setCurrentItem(moved);
    emit sigTreeViewChanged(key);
}

// Looser than FillRow: neither the file's existence nor the view's row is checked. Success means
// that the factory or a slot of sigCopyItemData gave the row a type text; without a factory the
// fresh row has none and the move is given up.
bool HResourcesTreeWidget::RecreateResourceRow(HTreeWidgetItem *moved, HTreeWidgetItem *held, QString *key)
{
    const QSharedPointer<IHResourceFile> record = RecordOf(held);
    *key = record ? record->fileDes : UserDataText(held);
    if (m_factory) {
        if (const QSharedPointer<IHTreeListResourceView> view = m_factory(m_owner, this, moved, *key))
            moved->setThumbnail(view->GetThumbnail());
        emit sigCopyItemData(moved, held);
    }
    return !moved->text(3).isEmpty();
}

void HResourcesTreeWidget::InsertMovedRow(HTreeWidgetItem *moved, QTreeWidgetItem *target)
{
    // A folder takes the row as its first child. Any other target gets it as the next sibling:
    // dropped on top-level row 2, it becomes row 3.
    if (IsFolderRow(target))
        target->insertChild(0, moved);
    else if (QTreeWidgetItem *parent = target->parent())
        parent->insertChild(parent->indexOfChild(target) + 1, moved);
    else
        insertTopLevelItem(indexOfTopLevelItem(target) + 1, moved);
}

QPoint HResourcesTreeWidget::TakePreview(QPoint cursor)
{
    if (!m_preview)
        return cursor;
    // A preview that never followed the cursor has no meaningful corner.
    const QPoint topLeft = m_preview->isVisible() ? m_preview->mapToGlobal(QPoint(0, 0)) : cursor;
    m_preview->close();
    m_preview->deleteLater();
    // With the pointer null, the next drag builds a preview for its own row instead of reusing
    // this one.
    m_preview = nullptr;
    return topLeft;
}

void HResourcesTreeWidget::EmitRightPress(const QPoint &globalPos)
{
    // One signal per kind of tree, so a listener knows which library's menu to open at the given
    // screen position.
    switch (m_treeType) {
    case LocalResourceTree:
        emit LocalResourceItemHandlerSignal(globalPos);
        break;
    case InputSourceTree:
        emit InputResourceItemHandlerSignal(globalPos);
        break;
    case CompositeResourceTree:
        emit CompositeResourceItemHandlerSignal(globalPos);
        break;
    }
}

} // namespace Lumo
