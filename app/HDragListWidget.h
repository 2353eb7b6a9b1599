#pragma once

#include <QListWidget>
#include <QPersistentModelIndex>
#include <QPointer>

class HProgramPlan;
class QLabel;

// The plan list: plans are reordered by dragging one entry onto another, after
// which the dragged plan sits directly behind it; dropped on a blank cell behind
// the add entry, it becomes the last plan, before the add entry. Every plan entry carries its
// HProgramPlan* (as void*) at Qt::UserRole; the trailing add entry carries -1
// and cannot be dragged or dropped on. The list never deletes a plan record.
class HDragListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit HDragListWidget(QWidget *parent = nullptr);

signals:
    void ChangePlanResourceItemLocationSignal(int type, QListWidgetItem *srcItem, QListWidgetItem *desItem);
    void DragItemReleaseSignal(QPoint point, void *address);
    void ChangePlanResourceItemToFirstLast(int listtype, QListWidgetItem *item, int type);
    void mousePressSignal();
    // The receiver must set widget to a new entry widget for plan before the
    // emit returns: the list uses it at once.
    void sigGetItemWidget(HProgramPlan *&plan, QWidget *&widget);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QListWidgetItem *pressedItem() const;
    static HProgramPlan *planOf(const QListWidgetItem *item);
    bool isAddEntry(QListWidgetItem *item) const;
    void showPreview(QWidget *entryWidget);
    void placePreview(QWidget *entryWidget, const QPoint &position);
    void updateCursor(const QPoint &position);
    void closePreview();
    bool canMove(QListWidgetItem *pressed, QListWidgetItem *target) const;
    void moveBehind(QListWidgetItem *pressed, QListWidgetItem *target);
    // Where a plan dropped on target goes, once the dragged entry is out.
    int dropRow(QListWidgetItem *target) const;

    int listType_ = 0;
    bool pressed_ = false;
    QPoint pressPoint_;
    QPointer<QLabel> preview_;
    // Persistent, so that an entry removed by its owner mid-drag is seen as gone.
    QPersistentModelIndex pressedIndex_;
    bool pointerInside_ = false;
};
