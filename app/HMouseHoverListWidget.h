#pragma once

#include <QListWidget>

class QTimer;

// A list that reports which item the pointer rests on: every 100 ms it looks
// under the cursor and signals when that item changed.
class HMouseHoverListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit HMouseHoverListWidget(QWidget *parent = nullptr);

signals:
    void mouseHoverItemChangedSignal(QListWidgetItem *item);

public slots:
    void onTimerOut();

protected:
    // Moving the pointer selects as a press would.
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QTimer *hoverTimer_;
    QListWidgetItem *hoveredItem_ = nullptr;
};
