#pragma once

#include "ZonekitGlobal.h"

#include <QColor>
#include <QPixmap>
#include <QPushButton>

// A 24 × 24 tool button that shows a colour as a bar under its picture (text and
// background colour pickers).
class ZONEKIT_EXPORT ImageUnderlineButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ImageUnderlineButton(QWidget *parent = nullptr);

    void SetColor(const QColor &color);
    QColor Color() const { return color_; }
    void SetPixmap(const QPixmap &pixmap);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap pixmap_;
    QColor color_{196, 200, 203, 255};
};
