#pragma once

#include "ZonekitGlobal.h"

#include <QPointer>
#include <QSize>
#include <QTableWidget>

class HLabel;
class QLabel;
namespace Lumo {
class IHResourceFile;
}

// A table of resource rows made of label cells. A row can be dragged out of
// the table: a floating copy of its thumbnail follows the cursor, and a left
// release outside the table reports where the copy was and the row's resource.
class ZONEKIT_EXPORT HDragOutTable : public QTableWidget
{
    Q_OBJECT

public:
    explicit HDragOutTable(QWidget *parent = nullptr);
    ~HDragOutTable() override;

    // Appends a row: the thumbnail in column 0, then name, type, resolution and
    // duration. The extra text is not shown.
    void AddNewRow(const QString &thumbnail, const QString &name, const QString &type,
                   const QString &resolution, const QString &duration, const QString &extra,
                   Lumo::IHResourceFile *resource);
    virtual void resizeHeader(int width);
    QModelIndex hoverIndex() const;

signals:
    // resource is the Lumo::IHResourceFile* given to AddNewRow for the dragged row.
    void DragItemReleaseSignal(QPoint globalPos, void *resource);

protected:
    // A new cell label of the table's own kind.
    virtual HLabel *NewCellLabel() = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void InitShotLabel();
    void FollowDrag(QMouseEvent *event);
    // The shot label's global top-left, or `cursor` without one; the label goes.
    QPoint TakeShotLabel(QPoint cursor);
    void ReportRelease(const QPoint &globalPos);

    int m_hoverRow = -1;
    int m_hoverColumn = -1;
    bool m_firstShow = true;
    // Guarded: rows, and their cell widgets, may go between a press and a release.
    QPointer<QWidget> m_pressedCell;
    QPointer<QWidget> m_pressedThumbnail;
    bool m_inside = false;
    QPoint m_pressPos;
    bool m_leftButtonDown = false;
    QSize m_shotSize = QSize(196, 136);
    QLabel *m_shotLabel = nullptr;
};
