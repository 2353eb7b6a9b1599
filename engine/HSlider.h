#pragma once

#include <QWidget>

class QTimer;

namespace StagecorePrivate {
class HCustomSlider;
}

// The volume popup: a frameless vertical slider from 0 to 100 that opens above its
// anchor (the volume button) and closes by itself shortly after the pointer has left
// both the popup and the anchor.
class HSlider : public QWidget
{
    Q_OBJECT

public:
    HSlider(QWidget *anchor, QWidget *parent);

    // Places the popup above the anchor, shows it and restarts the pointer check.
    void ShowSlider();
    // Stops a pending close.
    void CancelHide();
    void SetValue(int value);
    int Value() const;

signals:
    void valueChanged(int volume);

private slots:
    void hideAfterTimeout();
    void checkMousePosition();

private:
    static bool PointerIsOver(const QWidget *widget);

    QWidget *anchor_;
    StagecorePrivate::HCustomSlider *slider_;
    QTimer *hideTimer_;
    QTimer *checkTimer_;
};
