#pragma once

#include "ZonekitGlobal.h"

#include <QWidget>

// The checkered backdrop behind a preview, so that transparent parts show as such.
class ZONEKIT_EXPORT HMosaicWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HMosaicWidget(QWidget *parent = nullptr);

    // One cell of the pattern: white, with its top-left and bottom-right quarters dark.
    static QPixmap Cell(int size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int cellSize_ = 20;
};
