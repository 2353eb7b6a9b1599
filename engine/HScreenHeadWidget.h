#pragma once

#include <QWidget>

namespace Ui {
class HScreenHeadWidget;
}

// The head row of the area list: the "ID" and "name" captions. Its add and expand
// buttons are hidden; the expand button flips between a down and a right arrow.
class HScreenHeadWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HScreenHeadWidget(QWidget *parent = nullptr);
    ~HScreenHeadWidget() override;

signals:
    void ScreenAddSignal();
    void ScreenExpandSignal();

private slots:
    void on_toolButtonAdd_clicked();
    void on_toolButtonExpand_clicked();

private:
    Ui::HScreenHeadWidget *ui_;
    bool collapsed_ = false;
};
