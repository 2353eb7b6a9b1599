#pragma once

#include <QWidget>

class QToolButton;

namespace Lumo {
class HSimulativeArea;
}

namespace Ui {
class HScreenItemWidget;
}

// The row of one sub-screen or area: show/hide button, index, name and delete
// button. It has no signals of its own: the owner connects the buttons it gets
// from the accessors.
class HScreenItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HScreenItemWidget(QWidget *parent = nullptr);
    ~HScreenItemWidget() override;

    void SetData(const Lumo::HSimulativeArea &area, int level, bool hideDelete);
    void UpdateName(QString name);
    void SetIndex(int index);

    QToolButton *GetShowButton() const;
    QToolButton *GetDeleteButton() const;
    QString GetName() const;

protected:
    // Delete clicks the delete button, hidden or not, so its owner hears of it.
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void ShowButtonClickedSlot(bool checked);

private:
    void ShowName(const QString &name);

    Ui::HScreenItemWidget *ui_;
    int id_ = 0;
    QString name_;
    int index_ = 0;
};
