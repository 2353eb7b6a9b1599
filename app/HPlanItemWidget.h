#pragma once

#include <QWidget>

#include <memory>

class HMenu;
class HProgramPlan;
class QAction;
class QLabel;

namespace Ui {
class HPlanItemWidget;
}

// One plan of the plan list: its picture (with a play button under the mouse),
// its elided name, a delete button and the check mark of the current plan. It
// turns every gesture into a signal carrying the plan's id or record; the main
// window acts on them and keeps the record alive as long as the entry.
class HPlanItemWidget : public QWidget
{
    Q_OBJECT
public:
    HPlanItemWidget(QSize entrySize, QSize pictureSize, QString cutfile, QString name, HProgramPlan *programPlan,
                    bool checked, QWidget *parent);
    ~HPlanItemWidget() override;

    // Names the plan, then reports it through PlanRenameSignal.
    void RenamePlan(QString name);
    void SetChecked(bool checked);
    bool IsChecked() const;
    void RetranslateUi();

    // The elision widths of the name: at construction, and after a rename or refresh.
    static constexpr int InitialNameWidth = 200;
    static constexpr int RenamedNameWidth = 120;

signals:
    void DeletePlan(QString planId);
    void PlanRenameSignal(HProgramPlan *programPlan);
    void SetPlayingPlanSignal(HProgramPlan *programPlan);
    void UpdatePlanSignal(HProgramPlan *programPlan);
    // Type 1: rename the plan `id`.
    void ShowInputPlanNameDialogSignal(int type, QString id, QString name = QString());

public slots:
    // Acts only when `id` is this entry's plan: takes the name and reloads the picture.
    void RefreshPlanUISlot(QString id, QString name, QString cutfile);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private slots:
    void ShowRenameDialog();
    void on_toolButtonDelete_clicked();

private:
    // Reached only through the connections the constructor makes: the form has
    // no buttons of these names, so they are no slots for connecting by name.
    void on_toolButtonPlay_clicked();
    void on_toolButtonUpdate_clicked();

    void CreateMenu();
    void ShowName(int width);
    void LoadPicture(const QString &cutfile);

    std::unique_ptr<Ui::HPlanItemWidget> ui;
    HProgramPlan *programPlan;
    QString entryName;
    HMenu *planMenu = nullptr;
    QAction *actionRename = nullptr;
    QAction *actionPlay = nullptr;
    QAction *actionDelete = nullptr;
    QAction *actionUpdate = nullptr;
    QLabel *labelChecked = nullptr;
};
