/*
 * Fills a project card from a file path, a time text and a thumbnail, and reports what the user
 * does with it. SetProjectInfo stores the id and folder that the button signals carry later. A
 * press on the card sends the list item given to SetListWidgetItem instead.
 */
#include "HProjectItemIconModeWidget.h"

#include "ui_HProjectItemIconModeWidget.h"

#include <QFileInfo>

namespace {
const QSize CardSize(280, 250);
const QSize OpenIconSize(20, 20);
}

HProjectItemIconModeWidget::HProjectItemIconModeWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::HProjectItemIconModeWidget>())
{
    ui->setupUi(this);
    ui->toolButtonOpenPath->setIcon(QIcon(":/images/new/startUp/icon_display_folder.svg"));
    ui->toolButtonOpenPath->setIconSize(OpenIconSize);
}

HProjectItemIconModeWidget::~HProjectItemIconModeWidget() = default;

void HProjectItemIconModeWidget::SetProjectInfo(const QString &id, const QString &projectFile,
                                                const QString &timeText, const QString &thumbnail)
{
    recordId = id;
    setFixedSize(CardSize);
    const QFileInfo file(projectFile);
    ui->labelName->setText(file.fileName());
    ui->labelName->setToolTip(file.fileName());
    // For "/work/a/show.prj" the label reads "show.prj" and this keeps "/work/a"; the file need
    // not exist.
    projectFolder = file.absolutePath();
    ui->labelTimeStr->setText(timeText);
    ui->labelTimeStr->setToolTip(timeText);
    ui->labelImg->SetPixmap(QPixmap(thumbnail));
    // The id is read at the click, not copied into the connection.
    connect(ui->labelImg, &HImageButton::deleteClicked, this, [this] { emit deleteProjectFileSignal(recordId); });
    connect(ui->toolButtonOpenPath, &QToolButton::clicked, this,
            [this] { emit openProjectFilePathSignal(projectFolder); });
}

void HProjectItemIconModeWidget::SetListWidgetItem(QListWidgetItem *item)
{
    listItem = item;
}

void HProjectItemIconModeWidget::RetranslateUi()
{
    ui->toolButtonOpenPath->setToolTip(tr("Open project file location"));
}

void HProjectItemIconModeWidget::mousePressEvent(QMouseEvent *)
{
    // Presses are ignored until an item is set. The card does not own it, so it must outlive the
    // presses.
    if (listItem)
        emit on_listWidgetProjectIconMode_itemClickedSignal(listItem);
}
