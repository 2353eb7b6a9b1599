#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

class QTreeWidgetItem;

// Reports the row the cursor rests on: 200 ms after it came to rest there,
// once; after it left, the last row with show = false until the row is
// forgotten, then one final report without a row, and the timer stops.
class HHoverReporter : public QObject
{
    Q_OBJECT

public:
    explicit HHoverReporter(QObject *parent = nullptr);

    // The cursor is over `row` (not null) at `globalPos`.
    void Hover(QTreeWidgetItem *row, const QPoint &globalPos);
    // Forgets the hovered row and starts the timer again.
    void Reset();
    // The cursor left the view.
    void Leave();
    // The rows are gone: forgets every row pointer without reporting.
    void ForgetRows();
    // Where the cursor was when the hovered row was entered.
    QPoint Position() const { return m_position; }

signals:
    void Report(QPoint point, void *row, bool show);

private slots:
    void showTooltip();

private:
    void Emit();

    QTimer m_timer;
    QPoint m_position;
    QTreeWidgetItem *m_hovered = nullptr;
    QTreeWidgetItem *m_reported = nullptr;
    bool m_resting = false;
};
