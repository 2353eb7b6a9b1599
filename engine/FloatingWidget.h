#pragma once

#include <QPointer>
#include <QScreen>
#include <QWidget>

class QLabel;

// A display's name shown on that display itself: a small frameless, top-most
// tool window at the screen's top-left corner, white text on a half-transparent
// black ground, or on an opaque one where no compositor blends windows. Made
// hidden; it never shows a tool tip.
class FloatingWidget : public QWidget
{
public:
    FloatingWidget(QScreen *screen, const QString &text, QWidget *parent);

    // Null once the screen is gone.
    QScreen *Screen() const { return screen_; }
    // The name, sized for its screen.
    void SetText(const QString &text);

    // The label's pixel size for a screen screenWidth pixels wide and a text of
    // length characters: a third of the width shared by the characters, the
    // whole width from 18 characters on; 0 (keep the default font's size) when
    // that is below 1 or there is no text.
    static int FontPixelSize(int screenWidth, int length);

protected:
    bool event(QEvent *event) override;

private:
    void ShowText(const QString &text);

    QPointer<QScreen> screen_;
    QLabel *label_;
};
