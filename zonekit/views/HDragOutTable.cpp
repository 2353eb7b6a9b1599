/*
 * Shows resources as rows of label cells and runs the drag out of the table by hand from the mouse
 * events. A press remembers the cell and its row's thumbnail, moves with the left button down
 * create and shift a floating copy, and the release removes the copy and may emit the signal. The
 * press position, the pressed widgets and the inside flag carry the state between these handlers.
 * The labels of a row hold its resource pointer, which the table neither owns nor dereferences.
 */
#include "HDragOutTable.h"

#include "HLabel.h"

#include <QMouseEvent>
#include <QTimer>

#include <cstdint>

HDragOutTable::HDragOutTable(QWidget *parent)
    : QTableWidget(parent)
{
    setMouseTracking(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDropIndicatorShown(true);
    setShowGrid(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

HDragOutTable::~HDragOutTable() = default;

void HDragOutTable::AddNewRow(const QString &thumbnail, const QString &name, const QString &type,
                              const QString &resolution, const QString &duration, const QString &,
                              Lumo::IHResourceFile *resource)
{
    // The old count is the new row's index: with 3 rows, row is 3 and the count becomes 4 before
    // the widgets go in. The five columns must already exist, as this code sets no column count.
    const int row = rowCount();
    setRowCount(row + 1);
    const QVariant data = QVariant::fromValue(static_cast<void *>(resource));

    HLabel *image = NewCellLabel();
    image->setUserData(data);
    image->setPixmap(QPixmap(thumbnail));
    image->setScaledContents(true);
    setCellWidget(row, 0, image);

    const QString texts[] = {name, type, resolution, duration};
    for (int i = 0; i < 4; ++i) {
        HLabel *label = NewCellLabel();
        label->setAlignment(Qt::AlignCenter);
        label->setUserData(data);
        label->setText(texts[i]);
        setCellWidget(row, i + 1, label);
    }
}

void HDragOutTable::resizeHeader(int)
{
}

QModelIndex HDragOutTable::hoverIndex() const
{
    return model()->index(m_hoverRow, m_hoverColumn, QModelIndex());
}

void HDragOutTable::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_leftButtonDown = true;
        m_pressPos = event->pos();
        const int row = rowAt(event->pos().y());
        const int column = columnAt(event->pos().x());
        if (row >= 0 && column >= 0) {
            m_pressedThumbnail = cellWidget(row, 0);
            m_pressedCell = cellWidget(row, column);
        }
    }
    QAbstractItemView::mousePressEvent(event);
}

void HDragOutTable::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking delivers moves without a button held, so the flag decides. The base handler
    // is not called on either path, so the view's built-in item drag is not started from here.
    if (!m_leftButtonDown) {
        if (m_shotLabel && m_shotLabel->isVisible())
            m_shotLabel->hide();
        return;
    }
    if (m_pressedCell)
        FollowDrag(event);
}

void HDragOutTable::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_leftButtonDown = false;
        ReportRelease(TakeShotLabel(event->globalPos()));
    }
    setCursor(Qt::ArrowCursor);
    QAbstractItemView::mouseReleaseEvent(event);
}

void HDragOutTable::enterEvent(QEvent *event)
{
    m_inside = true;
    if (m_shotLabel && m_leftButtonDown)
        m_shotLabel->show();
    QTableWidget::enterEvent(event);
}

void HDragOutTable::leaveEvent(QEvent *event)
{
    m_inside = false;
    if (m_shotLabel)
        m_shotLabel->hide();
    QTableWidget::leaveEvent(event);
}

void HDragOutTable::showEvent(QShowEvent *event)
{
    QTableWidget::showEvent(event);
    resizeHeader(width());
    if (!m_firstShow)
        return;
    // The first show lays the table out once more a moment later, when the
    // surrounding layout has settled.
    hide();
    // With this as the context object, the call is dropped if the table is destroyed within the
    // 100 ms.
    QTimer::singleShot(100, this, [this] {
        show();
        m_firstShow = false;
    });
}

void HDragOutTable::InitShotLabel()
{
    if (!m_shotLabel) {
        m_shotLabel = new QLabel(this);
        m_shotLabel->setWindowOpacity(0.95);
        // As a tool window the copy can leave the table's area, and move() then takes global
        // coordinates.
        m_shotLabel->setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
        m_shotLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    const auto *thumbnail = qobject_cast<QLabel *>(m_pressedThumbnail.data());
    const QPixmap image = thumbnail ? thumbnail->pixmap(Qt::ReturnByValue) : QPixmap();
    if (!image.isNull()) {
        m_shotLabel->setPixmap(image);
        m_shotLabel->resize(m_shotSize);
        m_shotLabel->show();
    }
}

// Needs a live m_pressedCell, which mouseMoveEvent checks. A press at (110, 45) on a cell at (100,
// 40) gives the offset (10, 5), so with the cursor at (300, 200) the copy goes to (290, 195),
// mapped to global.
void HDragOutTable::FollowDrag(QMouseEvent *event)
{
    if (!m_shotLabel)
        InitShotLabel();
    // Place the copy where the pressed cell's top-left would be, dragged with the cursor.
    m_shotLabel->move(mapToGlobal(event->pos() - m_pressedCell->mapFromParent(m_pressPos)));
    m_inside = rect().contains(event->pos());
    const bool overItem = m_inside && itemAt(event->pos());
    setCursor(overItem ? Qt::DragMoveCursor : Qt::ArrowCursor);
    // leaveEvent hides the copy, so a drag that goes on outside brings it back here.
    if (m_shotLabel->isHidden())
        m_shotLabel->show();
}

QPoint HDragOutTable::TakeShotLabel(QPoint cursor)
{
    if (!m_shotLabel)
        return cursor;
    // Has to be read before the label is closed and dropped. Clearing the pointer afterwards makes
    // the next drag build a copy from its own thumbnail.
    const QPoint topLeft = m_shotLabel->mapToGlobal(QPoint(0, 0));
    m_shotLabel->close();
    m_shotLabel->deleteLater();
    m_shotLabel = nullptr;
    return topLeft;
}

void HDragOutTable::ReportRelease(const QPoint &globalPos)
{
    // The guarded pointer is null if the row went away during the drag, and then nothing is
    // reported.
    auto *cell = qobject_cast<HLabel *>(m_pressedCell.data());
    if (!cell || m_inside)
        return;
    void *resource = cell->userData().value<void *>();
    if (resource && resource != reinterpret_cast<void *>(UINTPTR_MAX))
        emit DragItemReleaseSignal(globalPos, resource);
}
