/*
 * Shows a playlist record as a card, adding a duration label to the shared picture card. The
 * constructor only places the label; OnInit binds the record, fills in the texts, fixes the sizes
 * and then draws the thumbnail. The record pointer it stores is what the later refresh reads, so a
 * refresh before a successful OnInit does nothing.
 */
#include "HPlayingListItemWidgetQtAVPlugin.h"

#include "resources/HPlayingListResourceFile.h"

#include <HStringHelper.h>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

using Lumo::HStringHelper;

namespace {

constexpr int kNameWidth = 100;
// Without a duration the name has the duration's room too.
constexpr int kWideNameWidth = 110;

} // namespace

HPlayingListItemWidgetQtAVPlugin::HPlayingListItemWidgetQtAVPlugin(QWidget *parent)
    : HResourceCard(staticMetaObject, HResourceCardForm::Kind::Picture, parent)
{
    labelDuration = new QLabel(this);
    labelDuration->setObjectName(QStringLiteral("labelDuration"));
    labelDuration->setStyleSheet(QStringLiteral("border:none;"));
    // Inserted at the Edit button's index, which puts the duration directly before that button.
    ui.horizontalLayout_2->insertWidget(ui.horizontalLayout_2->indexOf(ui.toolButtonEdit), labelDuration);
}

void HPlayingListItemWidgetQtAVPlugin::OnInit(QSize cardSize, QSize thumbnailSize, QSize, bool)
{
    // A resource of another kind leaves the pointer null and the card unfilled.
    record = dynamic_cast<Lumo::HPlayingListResourceFile *>(m_resource);
    if (!record)
        return;
    fileDes_ = record->fileDes;
    thumbnailSize_ = thumbnailSize;
    ui.RetranslateUi();
    ConnectActions();
    if (record->data.duration != 0) {
        ShowName(record->name, kNameWidth);
        ui.labelName->setMaximumWidth(90);
        labelDuration->setText(HStringHelper::MillisecondToStringShort(record->data.duration, false));
    } else {
        ShowName(record->name, kWideNameWidth);
    }
    setFixedSize(cardSize);
    ui.labelwidget->setFixedSize(thumbnailSize);
    ShowThumbnail();
}

void HPlayingListItemWidgetQtAVPlugin::ShowThumbnail()
{
    const QString path = record->data.thumbnail;
    if (!QFileInfo::exists(path)) {
        // The form's label is sized for a picture; the message takes the whole area.
        ui.label->setFixedSize(thumbnailSize_);
        ui.label->move(0, 0);
        ui.label->setText(Tr("Load Failed!"));
        return;
    }
    const QPixmap picture(path);
    ui.label->setFixedSize(picture.size());
    // Half the difference on each side centres the picture: 160x90 in a 200x120 area goes to (20,
    // 15). A picture larger than the area gets a negative offset.
    ui.label->move(int(thumbnailSize_.width() * 0.5 - picture.width() * 0.5),
                   int(thumbnailSize_.height() * 0.5 - picture.height() * 0.5));
    ui.label->setStyleSheet(QStringLiteral("background-color:#c2f0f0"));
    ui.label->setPixmap(picture);
}

void HPlayingListItemWidgetQtAVPlugin::RefreshNameThumbnail()
{
    if (!record)
        return;
    ShowName(record->name, kNameWidth);
    labelDuration->setText(HStringHelper::MillisecondToStringShort(record->data.duration, false));
}
