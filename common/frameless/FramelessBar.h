#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The 38-pixel title bar of a frameless window: logo, title, a free area that the
// host fills with its own widgets, and minimise, maximise/restore and close buttons
// ("minToolButton", "maxToolButton" with the property "MaxState", "closeToolButton").
// Pressing the bar moves its window.
class FramelessBar : public QWidget
{
    Q_OBJECT

public:
    explicit FramelessBar(QWidget *parent);

    QWidget *GetCustomWidget() const;
    void ToggleMaximized();
    // Switches the maximise button between its maximise and restore images.
    void ShowMaximizedState(bool maximized);

signals:
    void CloseSig();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QToolButton *AddButton(const char *objectName);

    QWidget *customWidget_;
    QLabel *logoLabel_;
    QLabel *titleLabel_;
};
