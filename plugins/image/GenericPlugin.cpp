/*
 * Connects still pictures and GIFs to the shared content plugin: the base gets a single item row,
 * and the overrides supply the image kind's record, views, area unit and setting dialog. A new
 * record is made by NewRecord and filled by DescribeFile, while a stored one is loaded by the base
 * and then has its size corrected.
 */
#include "GenericPlugin.h"

#include "HD3DImageAreaUnit.h"
#include "HImgItemTreeListWidgetPlugin.h"
#include "HImageSettingDialog.h"
#include "HImgItemWidgetPlugin.h"

#include "plugin/IPluginRegisterInfoItem.h"
#include "resources/HImageResourceFile.h"
#include "resources/HPictureRecordSize.h"

#include <cstdlib>

namespace {

// The module path names the library that holds this function.
void LibraryAnchor() {}

// QT_TRANSLATE_NOOP only marks these texts for extraction and leaves them untranslated here, so a
// later lookup has to use the same "GenericPlugin" context.
const QList<Lumo::HContentPlugin::ItemRow> kItems = {
    {"image", QT_TRANSLATE_NOOP("GenericPlugin", "Add image file"), QT_TRANSLATE_NOOP("GenericPlugin", "image"),
     "image0.png", "image1.png", true, "*.png *.jpeg *.jpg *.gif *.bmp;",
     QT_TRANSLATE_NOOP("GenericPlugin", "Image File"), 0},
};

} // namespace

GenericPlugin::GenericPlugin(QObject *parent)
    : HContentPlugin(QStringLiteral("image"), kItems, QStringLiteral("image"), &LibraryAnchor, parent)
{
}

int GenericPlugin::EditIHResourceFile(Lumo::HSysConfigInfo *, Lumo::IHResourceFile *resource,
                                      QList<HResourceTagInfo *> *, int)
{
    // The cast gives null for a record of another kind, and Edit then receives that null.
    return HImageSettingDialog::Edit(qobject_cast<Lumo::HImageResourceFile *>(resource));
}

Lumo::IHTreeListResourceView *GenericPlugin::CreateIHTreeListResourceView(QWidget *parent)
{
    return new Lumo::HImgItemTreeListWidgetPlugin(parent);
}

IHResourceView *GenericPlugin::CreateIHResourceView(QWidget *parent)
{
    return new HImgItemWidgetPlugin(parent);
}

QSharedPointer<Lumo::IHResourceFile> GenericPlugin::LoadIHResourceFile(const QString &path)
{
    const QSharedPointer<Lumo::IHResourceFile> record = HContentPlugin::LoadIHResourceFile(path);
    // A failed load is passed on as null; only a real record can be corrected. The correction
    // changes the object in memory before any caller sees it.
    if (record)
        Lumo::HPictureRecordSize::Correct(*record);
    return record;
}

Lumo::IHD3DAreaUnit *GenericPlugin::CreateIHD3DAreaUnit(int areaId, const char *lmprPath)
{
    return new Lumo::HD3DImageAreaUnit(areaId, lmprPath);
}

Lumo::IHResourceFile *GenericPlugin::NewRecord() const
{
    return new Lumo::HImageResourceFile;
}

void GenericPlugin::DescribeFile(Lumo::IHResourceFile &record, const QString &file,
                                 const IPluginRegisterInfoItem &item)
{
    // The unchecked cast relies on the record having come from this class's NewRecord.
    auto &image = static_cast<Lumo::HImageResourceFile &>(record);
    DescribeSourceFile(image, file);
    // An unreadable picture reports -1 x -1 and is recorded as 1 x 1.
    image.data.resolutionWidth = std::abs(image.data.resolutionWidth);
    image.data.resolutionHeight = std::abs(image.data.resolutionHeight);
    // The record's id names the thumbnail, so id "a1" gives "a1.png". No separator is added here:
    // thumbnailDir must already end with one.
    image.data.thumbnail = thumbnailDir + image.id + ".png";
    image.data.SetPluginSubType(item.subType);
}
