#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace Lumo {
class HSimulativeScreen;
}

namespace Ui {
class HDisplayPortItemWidget;
}

// The row of one display port: show/hide button, name and delete button. It keeps
// a copy of what it shows and only reports what the operator asks for; the owner
// decides and reports the new state back through UpdateItem.
class HDisplayPortItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HDisplayPortItemWidget(QWidget *parent = nullptr);
    ~HDisplayPortItemWidget() override;

    void SetData(const Lumo::HSimulativeScreen &screen, int level, bool hideDelete);
    void UpdateItem(QString name, bool visible);

    QToolButton *GetShowButton() const;
    QLabel *GetNameLabel() const;
    QToolButton *GetDeleteButton() const;

signals:
    void DeleteScreenItemSignal(int id);
    void ScreenItemVisibleSignal(int id, bool visble);
    void ExpandSignal(int id, bool exp);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_toolButtonShowPort_clicked();
    void on_toolButtonDeletePort_clicked();
    void on_toolButtonExpand_clicked();

private:
    void ShowName(const QString &name);

    Ui::HDisplayPortItemWidget *ui_;
    int id_ = 0;
    QString name_;
    bool visible_ = false;
    bool expanded_ = false;
};
