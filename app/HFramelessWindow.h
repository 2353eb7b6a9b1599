#pragma once

#include <QMainWindow>

// A main window without a system frame. A band of resizeBorderWidth pixels
// round the content resizes it through the window system, a press on the
// title-bar widget (not on its controls) moves it, and the band is dropped
// while the window is maximised.
class HFramelessWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit HFramelessWindow(QWidget *parent = nullptr);

    // The widget whose free area acts as the caption.
    void setTitleBar(QWidget *titleBar);
    void setResizeBorderWidth(int width);

    // The window edges a point in window coordinates would resize.
    Qt::Edges edgesAt(const QPoint &position) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void onTitleBarDestroyed();

private:
    void applyMargins();

    QWidget *titleBar_ = nullptr;
    int resizeBorderWidth_ = 5;
};
