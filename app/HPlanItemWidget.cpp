/*
 * Builds one entry of the plan list from its form and turns clicks, double clicks and menu choices
 * into signals. The plan record is shared with the outside: RenamePlan and RefreshPlanUISlot write
 * its name, while the other handlers read it or pass it on. entryName holds the full name from
 * which ShowName makes the shortened label, so it has to be set before ShowName runs. Construction
 * and refresh both draw through ShowName and LoadPicture, which need the widgets that setupUi
 * creates.
 */
#include "HPlanItemWidget.h"

#include "HMenu.h"
#include "HProgramPlan.h"
#include "HStringHelper.h"
#include "ui_HPlanItemWidget.h"

#include <QCursor>
#include <QImageReader>
#include <QMouseEvent>

namespace {
const QSize PictureLoadSize(256, 256);
const QSize CheckMarkSize(32, 32);
// The check mark sits this far left of the picture's right edge, and this far down.
constexpr int CheckMarkRightInset = 32 + 2;
constexpr int CheckMarkTop = 4;
} // namespace

HPlanItemWidget::HPlanItemWidget(QSize entrySize, QSize pictureSize, QString cutfile, QString name,
                                 HProgramPlan *programPlan, bool checked, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::HPlanItemWidget>())
    , programPlan(programPlan)
    , entryName(name)
{
    ui->setupUi(this);
    ui->labelName->setMaximumWidth(InitialNameWidth);
    ShowName(InitialNameWidth);
    setFixedSize(entrySize);
    LoadPicture(cutfile);
    connect(ui->label, &HPlanImageButton::deleteClicked, this, &HPlanItemWidget::on_toolButtonPlay_clicked);
    CreateMenu();

    labelChecked = new QLabel(this);
    labelChecked->setFixedSize(CheckMarkSize);
    labelChecked->setStyleSheet(
        QStringLiteral("image: url(:/images/new/Plan/checked.svg);background-color:transparent;"));
    // pictureSize serves just this placement. With a picture 160 wide, the 32-pixel mark starts at
    // 160 - 34 = 126 and ends at 158, 2 pixels short of the edge.
    labelChecked->move(pictureSize.width() - CheckMarkRightInset, CheckMarkTop);
    labelChecked->setVisible(checked);
}

HPlanItemWidget::~HPlanItemWidget() = default;

void HPlanItemWidget::CreateMenu()
{
    actionRename = new QAction(this);
    actionPlay = new QAction(this);
    actionDelete = new QAction(this);
    actionUpdate = new QAction(this);
    // Dereferences the four actions without a check, so they must exist by now.
    RetranslateUi();
    planMenu = new HMenu(this);
    planMenu->addActions({actionPlay, actionRename, actionUpdate, actionDelete});
    connect(actionRename, &QAction::triggered, this, &HPlanItemWidget::ShowRenameDialog);
    connect(actionPlay, &QAction::triggered, this, &HPlanItemWidget::on_toolButtonPlay_clicked);
    connect(actionUpdate, &QAction::triggered, this, &HPlanItemWidget::on_toolButtonUpdate_clicked);
    connect(actionDelete, &QAction::triggered, this, &HPlanItemWidget::on_toolButtonDelete_clicked);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // At the pointer as it is now, not where the request says.
    connect(this, &QWidget::customContextMenuRequested, this, [this] { planMenu->exec(QCursor::pos()); });
}

void HPlanItemWidget::RenamePlan(QString name)
{
    entryName = name;
    programPlan->name = name;
    ShowName(RenamedNameWidth);
    // Sent last, so that receivers already find the new name in the record. RefreshPlanUISlot
    // changes the same fields but sends nothing.
    emit PlanRenameSignal(programPlan);
}

void HPlanItemWidget::SetChecked(bool checked)
{
    if (labelChecked)
        labelChecked->setVisible(checked);
}

bool HPlanItemWidget::IsChecked() const
{
    // Hidden-ness, not visibility: an entry not shown yet keeps its mark.
    return labelChecked && !labelChecked->isHidden();
}

void HPlanItemWidget::RetranslateUi()
{
    ui->toolButtonDelete->setToolTip(tr("Delete"));
    actionRename->setText(tr("Rename") + " F2");
    actionPlay->setText(tr("Play"));
    actionDelete->setText(tr("Delete") + " Del");
    actionUpdate->setText(tr("Update"));
}

void HPlanItemWidget::RefreshPlanUISlot(QString id, QString name, QString cutfile)
{
    if (id != programPlan->id)
        return;
    entryName = name;
    programPlan->name = name;
    LoadPicture(cutfile);
    ShowName(RenamedNameWidth);
}

void HPlanItemWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // buttons() holds every button down at this moment, so a double click with a second button
    // held opens nothing.
    if (event->buttons() == Qt::LeftButton)
        ShowRenameDialog();
}

void HPlanItemWidget::ShowRenameDialog()
{
    // Only asks for a name: the entry stays as it is until RenamePlan or RefreshPlanUISlot brings
    // the new one.
    emit ShowInputPlanNameDialogSignal(1, programPlan->id, programPlan->name);
}

// setupUi connects toolButtonDelete to this slot by its name. Under another name the menu action
// could still reach it, but the button would go dead without a compile error.
void HPlanItemWidget::on_toolButtonDelete_clicked()
{
    emit DeletePlan(programPlan->id);
}

void HPlanItemWidget::on_toolButtonPlay_clicked()
{
    emit SetPlayingPlanSignal(programPlan);
}

void HPlanItemWidget::on_toolButtonUpdate_clicked()
{
    emit UpdatePlanSignal(programPlan);
}

void HPlanItemWidget::ShowName(int width)
{
    ui->labelName->setText(Lumo::HStringHelper::GetElidedText(entryName, ui->labelName->font(), width));
    ui->labelName->setToolTip(entryName);
}

void HPlanItemWidget::LoadPicture(const QString &cutfile)
{
    // A missing or undecodable file leaves the picture empty, without a message.
    if (cutfile.isEmpty()) {
        ui->label->SetPixmap(QPixmap());
        return;
    }
    QImageReader reader(cutfile);
    // The content decides, not the suffix: a PNG file named .jpg still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // A null image skips the scaling and ends as an empty pixmap. Others lose their proportions:
    // 512x128 becomes 256x256.
    const QImage scaled = image.isNull() ? image
                                         : image.scaled(PictureLoadSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    ui->label->SetPixmap(QPixmap::fromImage(scaled));
}
