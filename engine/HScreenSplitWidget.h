#pragma once

#include <QStringList>
#include <QWidget>

class QToolButton;

namespace Ui {
class HScreenSplitWidget;
}

// The strip of split presets over the preview: six fixed divisions of a display
// port and a custom one. Its owner connects the buttons; their tool tips can be
// switched off and back on.
class HScreenSplitWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HScreenSplitWidget(QWidget *parent);
    ~HScreenSplitWidget() override;

    QToolButton *GetSplit1x1Button() const;
    QToolButton *GetSplit1x2Button() const;
    QToolButton *GetSplit1x3Button() const;
    QToolButton *GetSplit2x2Button() const;
    QToolButton *GetSplit2x1Button() const;
    QToolButton *GetSplit3x1Button() const;
    QToolButton *GetCustomSplitButton() const;

    void ClearToolTips();
    // Gives every button the tool tip it had when the strip was built.
    void RestoreToolTips();

protected:
    // A language switch translates the tool tips, shown or kept.
    void changeEvent(QEvent *event) override;

private:
    QList<QToolButton *> Buttons() const;
    void SaveToolTips();

    QStringList savedToolTips_;
    bool toolTipsCleared_ = false;
    Ui::HScreenSplitWidget *ui_;
};
