#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class HAddListItemWidget;
}

// The trailing entry of a list: a plus button and a hint. Type 0 is the plan
// list's "save plan as" entry, any other type the "add resource" entry.
class HAddListItemWidget : public QWidget
{
    Q_OBJECT
public:
    HAddListItemWidget(int type, QSize fixedSize, QWidget *parent = nullptr);
    ~HAddListItemWidget() override;

    void RetranslateUi();

signals:
    void AddItemButtonClickSignal(int type);

private slots:
    void on_toolButtonAdd_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void applyLabelText();

    std::unique_ptr<Ui::HAddListItemWidget> ui_;
    int type_;
};
