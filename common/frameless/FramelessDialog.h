#pragma once

#include <QDialog>
#include <QPointer>

class FramelessBar;

// A frameless dialog that still sizes like a native one while it is resizable. It
// never takes a Qt parent: every such dialog is an independent top-level window.
// It opens centred over the window of the widget it was made for (else the active
// window the operator works in, else the program's main window, else the primary
// screen), inside that window's screen. Closing, it gives the keyboard back to
// the window the operator worked in when it opened.
class FramelessDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FramelessDialog(QWidget *parent);
    ~FramelessDialog() override;

    // Off: no edge resizing and no moving by the caption band; Qt alone handles the pointer.
    void SetResizable(bool resizable);
    void DisableNonClientRendering();

    FramelessBar *GetTitleBar() const;
    QWidget *GetCustomWidget() const;

    // The hit code at a native screen point (caption band of 1 pixel).
    virtual int NativeHitTest(int nativeX, int nativeY) const;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int NonClientHitTest(const QPoint &native) const;
    void CentreOverOpener();
    void GiveKeyboardBack();

    bool resizable_ = true;
    QPointer<FramelessBar> titleBar_;
    // The widget the dialog was made for; not its Qt parent.
    QPointer<QWidget> opener_;
    // The window the operator worked in as the dialog opened.
    QPointer<QWidget> keyboardOwner_;
};
