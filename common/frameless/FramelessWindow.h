#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QRect>

class FramelessBar;

// A frameless main window that still sizes like a native one: resizable from its
// edges, maximised to the work area of its screen. Its title bar is created here but
// placed by the owner wherever it wants it.
class FramelessWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit FramelessWindow(QWidget *parent);
    ~FramelessWindow() override;

    FramelessBar *GetTitleBar() const;
    QWidget *GetCustomWidget() const;

    // The hit code at a native screen point (caption band of 1 pixel).
    int NativeHitTest(int nativeX, int nativeY) const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void RefreshFrameForScreen();
    void FollowMaximizedState(Qt::WindowStates oldState);

    QPointer<FramelessBar> titleBar_;
    // Where the window lies when it is restored from maximised.
    QRect restoredPlace_;
};
