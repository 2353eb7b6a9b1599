#pragma once

#include "FramelessDialog.h"

#include <QPoint>
#include <QRect>
#include <QVector>

namespace Ui {
class HBaseDialog;
}

// The base of the system's dialogs: a drop-shadowed frame with a 38-pixel title widget
// (title, minimise, maximise and close buttons) and a content layout for the subclass's
// widget. The title widget drags the dialog; it opens centred over the window it was made for.
class HBaseDialog : public FramelessDialog
{
    Q_OBJECT

public:
    // Border zones, in the order their rectangles are kept.
    enum Zone { LeftZone, RightZone, TopZone, BottomZone, TopLeftZone, TopRightZone, BottomLeftZone, BottomRightZone, ZoneCount };

    explicit HBaseDialog(QWidget *parent);
    ~HBaseDialog() override;

    void SetContent(QWidget *content);
    void SetTitle(const QString &title);
    void SetMinBtnVisible(bool visible);
    void SetMaxBtnVisible(bool visible);
    void SetTitleWidgetVisible(bool visible);

    // Before showing, the title-bar buttons are connected once again: a subclass
    // that connects its own slots by name connects the base's a second time.
    void setVisible(bool visible) override;

    // The hit code at a native screen point (caption band of 5 pixels).
    int NativeHitTest(int nativeX, int nativeY) const override;

    // The border zones of a dialog of this size, `zoneWidth` thick, indexed by Zone.
    static QVector<QRect> BorderZones(const QSize &size, int zoneWidth);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void CloseDialog();
    virtual void MinimizeDialog();

private slots:
    void on_closeBtn_clicked();
    void on_minBtn_clicked();

private:
    void ConnectTitleButtonsOnce();
    bool FilterTitleDrag(QObject *watched, QEvent *event);
    void HoverZones(const QPoint &pos);
    void ResizeByPressedZone(const QPoint &delta);
    void PressZones(const QPoint &pos);
    void ReleaseZones();
    int ZoneAt(const QPoint &pos) const;

    Ui::HBaseDialog *ui_;
    int zoneWidth_ = 12;
    bool zoneResizeEnabled_ = true;
    QPoint pressPoint_;
    QRect pressGeometry_;
    QVector<bool> pressedZones_;
    QVector<QRect> zoneRects_;
    bool dragAllowed_ = true;
};
