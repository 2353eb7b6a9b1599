#pragma once

#include <QWidget>

#include <memory>

class QTimer;

namespace Ui {
class HToolTip;
}

// The one tool-tip popup of the program. Its application-wide event filter
// answers every widget's tool-tip request, so Qt's own tool tip never shows.
// A request while a tip is shown is swallowed; a tip hides after five seconds
// or when the pointer leaves a widget for somewhere other than the popup.
class HToolTip : public QWidget
{
    Q_OBJECT
public:
    // Created without a parent on the first call and kept for the process.
    static HToolTip *Instance();

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Shows text with its top at globalPos, centred on it horizontally and
    // kept on the screen; an empty text hides the popup.
    void ShowText(const QPoint &globalPos, const QString &text);
    // Clears the text now and hides the popup 5 ms later.
    void HideText();

    QString Text() const;

private:
    HToolTip();
    ~HToolTip() override;

    std::unique_ptr<Ui::HToolTip> ui_;
    QTimer *hideTimer_;
    QTimer *hideDelay_;
};
