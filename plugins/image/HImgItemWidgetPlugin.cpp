/*
 * Fills a picture card from an image record and creates the info dialog for that same record.
 */
#include "HImgItemWidgetPlugin.h"

#include "HShowImgInfoDialog.h"

#include "resources/HImageResourceFile.h"

HImgItemWidgetPlugin::HImgItemWidgetPlugin(QWidget *parent)
    : HPictureCard(staticMetaObject, parent)
{
}

void HImgItemWidgetPlugin::OnInit(QSize cardSize, QSize thumbnailSize, QSize, bool)
{
    // For a resource of another kind record_ becomes null and the card is left unfilled.
    record_ = dynamic_cast<Lumo::HImageResourceFile *>(m_resource);
    if (!record_)
        return;
    fileDes_ = record_->fileDes;
    thumbnailSize_ = thumbnailSize;
    ui.RetranslateUi();
    ConnectActions();
    AddInfoEntry();
    ShowCard(record_->name, record_->data, cardSize, true);
}

QDialog *HImgItemWidgetPlugin::NewInfoDialog()
{
    // The card is the dialog's parent, so a dialog still open is destroyed with it.
    auto *dialog = new HShowImgInfoDialog(this);
    dialog->InitResourceInfo(record_);
    return dialog;
}
