/*
 * Shows one display port as a row and turns clicks and the Delete key into signals that carry the
 * port's id. SetData fills the row, and UpdateItem later brings the name and visibility the owner
 * settled on.
 */
#include "HDisplayPortItemWidget.h"

#include "HSimulativeScreen.h"
#include "RowIndentation.h"
#include "ui_HDisplayPortItemWidget.h"

#include <QKeyEvent>

HDisplayPortItemWidget::HDisplayPortItemWidget(QWidget *parent)
    : QWidget(parent)
    , ui_(new Ui::HDisplayPortItemWidget)
{
    ui_->setupUi(this);
    ui_->toolButtonExpand->hide();
    // The row must be able to take the focus, or keyPressEvent would not get the Delete key.
    setFocusPolicy(Qt::StrongFocus);
}

HDisplayPortItemWidget::~HDisplayPortItemWidget()
{
    delete ui_;
}

void HDisplayPortItemWidget::SetData(const Lumo::HSimulativeScreen &screen, int level, bool hideDelete)
{
    expanded_ = true;
    id_ = screen.id;
    name_ = screen.name;
    ShowName(name_);
    visible_ = screen.visible;
    IndentRow(ui_->horizontalLayout, level);
    if (hideDelete)
        ui_->toolButtonDeletePort->hide();
}

void HDisplayPortItemWidget::UpdateItem(QString name, bool visible)
{
    if (name != name_) {
        ShowName(name);
        name_ = name;
    }
    visible_ = visible;
}

QToolButton *HDisplayPortItemWidget::GetShowButton() const
{
    return ui_->toolButtonShowPort;
}

QLabel *HDisplayPortItemWidget::GetNameLabel() const
{
    return ui_->labelName;
}

QToolButton *HDisplayPortItemWidget::GetDeleteButton() const
{
    return ui_->toolButtonDeletePort;
}

void HDisplayPortItemWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        emit DeleteScreenItemSignal(id_);
        return;
    }
    QWidget::keyPressEvent(event);
}

void HDisplayPortItemWidget::on_toolButtonShowPort_clicked()
{
    // Asks for the opposite of the last state reported; visible_ itself stays, so a second click
    // before UpdateItem asks for the same again.
    emit ScreenItemVisibleSignal(id_, !visible_);
}

void HDisplayPortItemWidget::on_toolButtonDeletePort_clicked()
{
    emit DeleteScreenItemSignal(id_);
}

void HDisplayPortItemWidget::on_toolButtonExpand_clicked()
{
    // Unlike the visibility, the fold state flips here at once, without waiting for the owner.
    expanded_ = !expanded_;
    emit ExpandSignal(id_, expanded_);
}

void HDisplayPortItemWidget::ShowName(const QString &name)
{
    ui_->labelName->setText(name);
    ui_->labelName->setToolTip(name);
}
