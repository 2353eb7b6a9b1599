/*
 * Lets the user reorder plan entries by tracking the mouse itself instead of using Qt's drag and
 * drop. A left press stores the point and the entry, moves carry a snapshot of it under the
 * pointer, and the release either moves the entry or reports the two entries to the owner. A move
 * is a replacement: the plan record is copied, the owner supplies a widget for the copy, and the
 * old entry gives way to a new one.
 */
#include "HDragListWidget.h"

#include "HAddListItemWidget.h"
#include "HPlanItemWidget.h"
#include "HProgramPlan.h"

#include <QLabel>
#include <QMouseEvent>

namespace {
// The add entry's marker at Qt::UserRole.
constexpr int AddEntryMarker = -1;
}

HDragListWidget::HDragListWidget(QWidget *parent)
    : QListWidget(parent)
{
    setAcceptDrops(true);
}

void HDragListWidget::mousePressEvent(QMouseEvent *event)
{
    emit mousePressSignal();
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        pressPoint_ = event->pos();
        // A press on empty space leaves an invalid index here, and the move and release steps then
        // find no pressed entry.
        pressedIndex_ = indexFromItem(itemAt(pressPoint_));
    }
    QListWidget::mousePressEvent(event);
}

// Moves are not passed on to QListWidget, so its own drag and selection handling does not run
// beside this one.
void HDragListWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed_) {
        if (preview_ && preview_->isVisible())
            preview_->hide();
        return;
    }
    QListWidgetItem *pressed = pressedItem();
    if (!pressed || pressed->data(Qt::UserRole).toInt() == AddEntryMarker)
        return;
    QWidget *entryWidget = itemWidget(pressed);
    if (!entryWidget)
        return;
    if (!preview_)
        showPreview(entryWidget);
    placePreview(entryWidget, event->pos());
    pointerInside_ = viewport()->rect().contains(event->pos());
    updateCursor(event->pos());
    if (preview_->isHidden())
        preview_->show();
}

void HDragListWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = false;
        closePreview();
        QListWidgetItem *target = itemAt(event->pos());
        QListWidgetItem *pressed = pressedItem();
        if (canMove(pressed, target))
            moveBehind(pressed, target);
        // Looked up again because a successful move has deleted the entry and emptied the index:
        // this is then null and no signal goes out. The signal is left for pairs that were not
        // moved, such as a plan without a file.
        pressed = pressedItem();
        if (pressed && target && target != pressed && viewport()->rect().contains(event->pos()))
            emit ChangePlanResourceItemLocationSignal(listType_, pressed, target);
    }
    setCursor(Qt::ArrowCursor);
    QListWidget::mouseReleaseEvent(event);
}

void HDragListWidget::enterEvent(QEvent *event)
{
    pointerInside_ = true;
    if (pressed_ && preview_)
        preview_->show();
    QListWidget::enterEvent(event);
}

void HDragListWidget::leaveEvent(QEvent *event)
{
    pointerInside_ = false;
    if (preview_)
        preview_->hide();
    QListWidget::leaveEvent(event);
}

QListWidgetItem *HDragListWidget::pressedItem() const
{
    return pressedIndex_.isValid() ? itemFromIndex(pressedIndex_) : nullptr;
}

HProgramPlan *HDragListWidget::planOf(const QListWidgetItem *item)
{
    return item ? static_cast<HProgramPlan *>(item->data(Qt::UserRole).value<void *>()) : nullptr;
}

bool HDragListWidget::isAddEntry(QListWidgetItem *item) const
{
    return qobject_cast<HAddListItemWidget *>(itemWidget(item)) != nullptr;
}

void HDragListWidget::showPreview(QWidget *entryWidget)
{
    // A snapshot of the whole entry, so the plan visibly follows the pointer.
    preview_ = new QLabel(this);
    preview_->setWindowOpacity(0.95);
    preview_->setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    preview_->setAttribute(Qt::WA_TransparentForMouseEvents);
    preview_->setPixmap(entryWidget->grab(QRect(QPoint(0, 0), entryWidget->size())));
    preview_->resize(entryWidget->size());
    preview_->show();
}

void HDragListWidget::placePreview(QWidget *entryWidget, const QPoint &position)
{
    // Keeps the entry under the spot where it was grabbed. With the entry at (0, 120) and a press
    // at (15, 130) the offset is (15, 10), so a pointer at (40, 200) puts the label's corner at
    // (25, 190) in the viewport.
    const QPoint grabOffset = entryWidget->mapFromParent(pressPoint_);
    preview_->move(viewport()->mapToGlobal(position - grabOffset));
}

void HDragListWidget::updateCursor(const QPoint &position)
{
    if (!pointerInside_)
        setCursor(Qt::ForbiddenCursor);
    else if (itemAt(position))
        setCursor(Qt::DragMoveCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void HDragListWidget::closePreview()
{
    if (!preview_)
        return;
    preview_->close();
    preview_->deleteLater();
    // The label is deleted later, from the event loop; emptying the pointer now makes the next
    // drag take a fresh snapshot.
    preview_ = nullptr;
}

bool HDragListWidget::canMove(QListWidgetItem *pressed, QListWidgetItem *target) const
{
    if (!pressed || !target || target == pressed || isAddEntry(target))
        return false;
    const HProgramPlan *plan = planOf(pressed);
    return plan && !plan->file.isEmpty();
}

void HDragListWidget::moveBehind(QListWidgetItem *pressed, QListWidgetItem *target)
{
    auto *plan = new HProgramPlan(*planOf(pressed));
    QWidget *widget = nullptr;
    emit sigGetItemWidget(plan, widget);
    if (!widget) {
        // Nobody took the new record: leave the list as it was.
        delete plan;
        return;
    }
    // The record's flag may be stale: the mark the entry shows is what counts.
    auto *newEntry = qobject_cast<HPlanItemWidget *>(widget);
    auto *oldEntry = qobject_cast<HPlanItemWidget *>(itemWidget(pressed));
    if (newEntry && oldEntry)
        newEntry->SetChecked(oldEntry->IsChecked());
    auto *item = new QListWidgetItem;
    item->setSizeHint(pressed->sizeHint());
    item->setData(Qt::UserRole, QVariant::fromValue<void *>(plan));

    // Deleted before dropRow, which must count rows without the dragged entry. With A, B, C in
    // rows 0 to 2 and A dropped on C, C moves up to row 1 and A enters at row 2. Only the entry
    // goes; the old plan record stays.
    delete pressed;
    pressedIndex_ = QPersistentModelIndex();
    insertItem(dropRow(target), item);
    setItemWidget(item, widget);
    // The highlight goes with the moved plan, not to the entry that took its place.
    setCurrentItem(item);
}

int HDragListWidget::dropRow(QListWidgetItem *target) const
{
    // A blank cell holds no entry: behind the add entry a plan would be no plan.
    if (!itemWidget(target)) {
        // With a plan, the add entry and a blank cell in rows 0 to 2 this gives 1, so the add
        // entry is pushed back behind the dropped plan.
        for (int r = 0; r < count(); ++r) {
            if (isAddEntry(item(r)))
                return r;
        }
    }
    return row(target) + 1;
}
