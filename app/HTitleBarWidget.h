#pragma once

#include <QFrame>
#include <QPoint>

class QTimer;

// A title bar that drags the window it sits in (its grandparent) while a mouse
// button is held, and reports a double click as SizeChanged() shortly after.
class HTitleBarWidget : public QFrame
{
    Q_OBJECT
public:
    explicit HTitleBarWidget(QWidget *parent = nullptr);

signals:
    void SizeChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QWidget *draggedWindow() const;
    void reportSizeChanged();

    bool dragging_ = false;
    QPoint grabOffset_;
    QTimer *doubleClickTimer_;
};
