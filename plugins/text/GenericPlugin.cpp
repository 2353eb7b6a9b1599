/*
 * Offers text as a resource type on top of HContentPlugin, supplying the record, the views and the
 * area unit for it. A new text is created by the base and then written in the text dialog, whereas
 * editing an existing one goes straight to that dialog.
 */
#include "GenericPlugin.h"

#include "HD3DTextAreaUnit.h"
#include "HTextItemTreeListWidgetPlugin.h"
#include "HTextItemWidgetPlugin.h"
#include "HTextRecordEditor.h"

#include "resources/HTextResourceFile.h"

#include <QCoreApplication>

namespace {

// The module path names the library that holds this function.
void LibraryAnchor() {}

const QList<Lumo::HContentPlugin::ItemRow> kItems = {
    {"Text", QT_TRANSLATE_NOOP("GenericPlugin", "Add Text Subtitles"), QT_TRANSLATE_NOOP("GenericPlugin", "Text"),
     "text0.png", "text1.png", false, "", "", 0},
};

} // namespace

GenericPlugin::GenericPlugin(QObject *parent)
    : HContentPlugin(QStringLiteral("Text"), kItems, QStringLiteral("Text"), &LibraryAnchor, parent)
{
}

Lumo::IHResourceFile *GenericPlugin::CreateIHResourceFile(Lumo::HSysConfigInfo *config,
                                                          QList<HResourceTagInfo *> *tags, const QString &file,
                                                          int subType)
{
    Lumo::IHResourceFile *record = HContentPlugin::CreateIHResourceFile(config, tags, file, subType);
    // A record made from a file or with another sub-type goes back as the base made it, without
    // the dialog.
    if (!record || subType != 0 || !file.isEmpty())
        return record;
    // The cast is unchecked: it relies on the record being an HTextResourceFile, the type
    // NewRecord makes.
    if (!HTextRecordEditor::Fill(static_cast<Lumo::HTextResourceFile &>(*record))) {
        // The caller gets only null, so the record would leak if it were not deleted here.
        delete record;
        return nullptr;
    }
    return record;
}

int GenericPlugin::EditIHResourceFile(Lumo::HSysConfigInfo *, Lumo::IHResourceFile *resource,
                                      QList<HResourceTagInfo *> *, int)
{
    // A resource of another type turns into null here and so counts as no text record.
    return HTextRecordEditor::Edit(dynamic_cast<Lumo::HTextResourceFile *>(resource));
}

Lumo::IHTreeListResourceView *GenericPlugin::CreateIHTreeListResourceView(QWidget *parent)
{
    return new Lumo::HTextItemTreeListWidgetPlugin(parent);
}

IHResourceView *GenericPlugin::CreateIHResourceView(QWidget *parent)
{
    return new HTextItemWidgetPlugin(parent);
}

Lumo::IHD3DAreaUnit *GenericPlugin::CreateIHD3DAreaUnit(int areaId, const char *lmprPath)
{
    return new Lumo::HD3DTextAreaUnit(areaId, lmprPath);
}

Lumo::IHResourceFile *GenericPlugin::NewRecord() const
{
    return new Lumo::HTextResourceFile;
}

// The text's picture lies in the resource folder; the dialog writes it on OK.
void GenericPlugin::DescribeFile(Lumo::IHResourceFile &record, const QString &, const IPluginRegisterInfoItem &)
{
    auto &text = static_cast<Lumo::HTextResourceFile &>(record);
    text.name = QCoreApplication::translate("GenericPlugin", "Text");
    // The folder and the id are joined without a separator, so resourceDir has to end in one. The
    // url is built from this path and must be set after it; its double quotes are taken off again
    // in HD3DTextAreaUnit::ParseFile.
    text.data.file = resourceDir + text.id + ".png";
    text.data.url = '"' + text.data.file + '"';
    text.data.thumbnail = QStringLiteral("./images/new/resources_type_text.svg");
}
