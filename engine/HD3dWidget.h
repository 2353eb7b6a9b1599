#pragma once

#include <QSize>
#include <QWidget>

#include <memory>

class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// The widget over a Direct3D canvas: it draws nothing and turns the user's input into
// signals. Every forwarded event is a heap copy in a shared pointer, so receivers may
// keep it after the handler returns.
class HD3dWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HD3dWidget(QWidget *parent = nullptr);
    ~HD3dWidget() override;

    // Kept for the owner; the input handling does not depend on them.
    void SetViewSize(int width, int height);
    void SetCanvasSize(int width, int height);
    QSize ViewSize() const;
    QSize CanvasSize() const;
    QPoint ScrollOffset() const;

    QPaintEngine *paintEngine() const override;

signals:
    void Signal_enterEvent(QEvent *event);
    void Signal_leaveEvent(QEvent *event);
    void MousePressSignals(std::shared_ptr<QMouseEvent> event);
    void MouseReleaseSignals(std::shared_ptr<QMouseEvent> event);
    void MouseMoveSignals(std::shared_ptr<QMouseEvent> event);
    void DropSignals(std::shared_ptr<QDropEvent> event);
    void KeyPressSignals(std::shared_ptr<QKeyEvent> event);
    void KeyReleaseSignals(std::shared_ptr<QKeyEvent> event);
    void WheelSignals(std::shared_ptr<QWheelEvent> event);

public slots:
    void ScrollEvent(int dx, int dy);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QPoint scrollOffset_;
    QSize viewSize_;
    QSize canvasSize_;
};

Q_DECLARE_METATYPE(std::shared_ptr<QMouseEvent>)
Q_DECLARE_METATYPE(std::shared_ptr<QDropEvent>)
Q_DECLARE_METATYPE(std::shared_ptr<QKeyEvent>)
Q_DECLARE_METATYPE(std::shared_ptr<QWheelEvent>)
