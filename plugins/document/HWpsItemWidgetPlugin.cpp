/*
 * Shows an office document as a picture card and keeps the record pointer of the first Init. A
 * later Init copies changed page data into that record and draws the card again from it. The info
 * dialog and Edit read the same record, so it has to stay alive as long as the card uses it.
 */
#include "HWpsItemWidgetPlugin.h"

#include "HShowWpsInfoDialog.h"
#include "HWpsSettingDialog.h"

#include "resources/HLocalDocument.h"
#include "resources/HWpsResourceFile.h"

namespace {

const int SpreadsheetSubType = 1;

} // namespace

HWpsItemWidgetPlugin::HWpsItemWidgetPlugin(QWidget *parent)
    : HPictureCard(staticMetaObject, parent)
{
}

void HWpsItemWidgetPlugin::OnInit(QSize cardSize, QSize thumbnailSize, QSize, bool first)
{
    if (first)
        record_ = dynamic_cast<Lumo::HWpsResourceFile *>(m_resource);
    else
        RefreshKeptRecord();
    if (!record_)
        return;
    fileDes_ = record_->fileDes;
    thumbnailSize_ = thumbnailSize;
    ui.RetranslateUi();
    if (first) {
        ConnectActions();
        AddInfoEntry();
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    ShowCard(record_->name, record_->data, cardSize, false);
}

void HWpsItemWidgetPlugin::RefreshKeptRecord()
{
    // Nothing is copied when the resource is of another type or is the kept record itself, which
    // already holds the new values.
    const auto *given = dynamic_cast<Lumo::HWpsResourceFile *>(m_resource);
    if (!record_ || !given || given == record_)
        return;
    record_->data.files = given->data.files;
    record_->data.file = given->data.file;
    record_->data.thumbnail = given->data.thumbnail;
    record_->data.resolutionWidth = given->data.resolutionWidth;
    record_->data.resolutionHeight = given->data.resolutionHeight;
}

QDialog *HWpsItemWidgetPlugin::NewInfoDialog()
{
    auto *dialog = new HShowWpsInfoDialog(this);
    dialog->InitResourceInfo(record_);
    return dialog;
}

void HWpsItemWidgetPlugin::EditClicked()
{
    if (record_ && record_->data.PluginSubType() == SpreadsheetSubType) {
        // The path comes from a resource file: only a spreadsheet goes to the desktop.
        const QString path = QString(record_->data.url).remove(QLatin1Char('"'));
        // Quotes stored around the url are stripped first, since they are not part of the file's
        // path.
        Lumo::HLocalDocument::Open(path, HWpsSettingDialog::EditableSuffixes(SpreadsheetSubType));
        return;
    }
    HPictureCard::EditClicked();
}
