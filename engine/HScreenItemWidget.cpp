/*
 * Shows the index and name of one row and leaves the work behind its buttons to the owner. SetData
 * fills the row from an area, UpdateName and SetIndex change it later, and the row itself handles
 * only the show button's tooltip and the Delete key.
 */
#include "HScreenItemWidget.h"

#include "HSimulativeArea.h"
#include "RowIndentation.h"
#include "ui_HScreenItemWidget.h"

#include <QKeyEvent>

HScreenItemWidget::HScreenItemWidget(QWidget *parent)
    : QWidget(parent)
    , ui_(new Ui::HScreenItemWidget)
{
    ui_->setupUi(this);
    connect(ui_->toolButton_Show, &QToolButton::clicked, this, &HScreenItemWidget::ShowButtonClickedSlot);
    // A plain widget takes no focus by default, and keyPressEvent would then not hear the Delete
    // key.
    setFocusPolicy(Qt::StrongFocus);
}

HScreenItemWidget::~HScreenItemWidget()
{
    delete ui_;
}

void HScreenItemWidget::SetData(const Lumo::HSimulativeArea &area, int level, bool hideDelete)
{
    ShowName(area.name);
    id_ = area.id;
    name_ = area.name;
    IndentRow(ui_->horizontalLayout, level);
    // This only hides: a later call with false does not bring the button back.
    if (hideDelete)
        ui_->toolButtonDelete->hide();
}

void HScreenItemWidget::UpdateName(QString name)
{
    if (name == name_)
        return;
    ShowName(name);
    name_ = name;
}

void HScreenItemWidget::SetIndex(int index)
{
    ui_->label_Index->setText(QString::number(index));
    index_ = index;
}

QToolButton *HScreenItemWidget::GetShowButton() const
{
    return ui_->toolButton_Show;
}

QToolButton *HScreenItemWidget::GetDeleteButton() const
{
    return ui_->toolButtonDelete;
}

QString HScreenItemWidget::GetName() const
{
    return ui_->labelName->text();
}

void HScreenItemWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        ui_->toolButtonDelete->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HScreenItemWidget::ShowButtonClickedSlot(bool checked)
{
    // The tooltip names what the next click does, not the present state.
    ui_->toolButton_Show->setToolTip(checked ? tr("show") : tr("hide"));
}

void HScreenItemWidget::ShowName(const QString &name)
{
    ui_->labelName->setText(name);
    ui_->labelName->setToolTip(name);
}
