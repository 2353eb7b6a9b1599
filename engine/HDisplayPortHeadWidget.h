#pragma once

#include <QWidget>

namespace Ui {
class HDisplayPortHeadWidget;
}

// The head row of the display-port list: the "Monitor" caption and the button
// that folds the list; its add button stays hidden.
class HDisplayPortHeadWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HDisplayPortHeadWidget(QWidget *parent = nullptr);
    ~HDisplayPortHeadWidget() override;

signals:
    void DisplayPortAddSignal();
    void DisplayPortExpandSignal();

private slots:
    void on_toolButtonAdd_clicked();
    void on_toolButtonExpand_clicked();

private:
    Ui::HDisplayPortHeadWidget *ui_;
};
