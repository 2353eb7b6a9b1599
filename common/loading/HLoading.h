#pragma once

#include "HLoadingLayout.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace Lumo {

// The busy indicator: dots on a circle, the largest running clockwise one
// position per refresh with a shrinking trail, and a text in the middle.
// A frameless, translucent, application-modal window; the owner sizes, shows
// and hides it and draws nothing outside the top-left square of its smaller side.
// Being modal, it takes the keyboard when it shows; when it goes, the window the
// operator worked in gets it back (the main window when that was a dialog that
// went meanwhile), unless another window of the program took it.
class HLoading : public QWidget
{
    Q_OBJECT
public:
    explicit HLoading(QWidget *parent = nullptr);

    void Start();
    void Stop();
    void SetText(const QString &text);
    QString Text() const { return text_; }
    void SetColor(const QColor &color);
    // Fewer than two dots make no circle; such counts are ignored.
    void SetDotCount(int count);
    // Also turns the automatic diameter off.
    void SetMaxDotDiameter(float diameter);
    void SetMinDotDiameter(float diameter);

    // The geometry of the last layout pass.
    const HLoadingLayout &Layout() const { return layout_; }
    // The font the text is drawn in: the set one, made smaller when the text would
    // not fit inside the circle of dots.
    QFont TextFont() const;

public slots:
    void RefreshSlot();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void RunLayoutPass();
    void GiveKeyboardBack();

    int frame_ = 0;
    QColor color_ = QColor(49, 177, 190, 255);
    int dotCount_ = 16;
    float minDotDiameter_ = 5.0f;
    float maxDotDiameter_ = 30.0f;
    bool automaticDiameter_ = true;
    int refreshInterval_ = 50;
    QTimer refreshTimer_;
    HLoadingLayout layout_;
    QString text_;
    QFont font_ = QFont(QString(), 24);
    // The window the operator worked in when the indicator showed.
    QPointer<QWidget> keyboardOwner_;
};

} // namespace Lumo
