/*
 * Connects website resources to the shared content plugin: it supplies the item table, the record
 * type, the views and the area unit, and leaves general record creation and loading to the base
 * class. Adding a website without a file and editing one both go through the embed dialog, and
 * only an accepted dialog yields a new resource or a save. A cookie cleaner runs on its own thread
 * for as long as the plugin object lives.
 */
#include "GenericPlugin.h"

#include "HCookieCleaner.h"
#include "HD3DWebsiteAreaUnit.h"
#include "HLogger.h"
#include "HWebsiteEmbedDialog.h"
#include "HWebsiteFiles.h"
#include "HWebsiteItemTreeListWidgetPlugin.h"
#include "HWebsiteItemWidgetPlugin.h"

#include "plugin/IPluginRegisterInfo.h"
#include "plugin/IPluginRegisterInfoItem.h"
#include "resources/HWebsiteResourceFile.h"

#include <QDialog>
#include <QFileInfo>

namespace {

// The module path names the library that holds this function.
void LibraryAnchor() {}

// QT_TRANSLATE_NOOP only marks the texts for translation; the table itself holds the untranslated
// source strings.
const QList<Lumo::HContentPlugin::ItemRow> kItems = {
    {"website", QT_TRANSLATE_NOOP("GenericPlugin", "Add website"), QT_TRANSLATE_NOOP("GenericPlugin", "website"),
     "website0.png", "website1.png", false, "", "", 0},
};

// Null when no item has that sub-type, which EditIHResourceFile treats as nothing to edit.
const IPluginRegisterInfoItem *ItemOf(const IPluginRegisterInfo &info, int subType)
{
    for (const IPluginRegisterInfoItem *item : info.items) {
        if (item->subType == subType)
            return item;
    }
    return nullptr;
}

} // namespace

GenericPlugin::GenericPlugin(QObject *parent)
    : HContentPlugin(QStringLiteral("website"), kItems, QStringLiteral("website"), &LibraryAnchor, parent)
    , cookieCleaner(std::make_unique<Lumo::HCookieCleaner>(Lumo::HWebsiteFiles::CookieDir()))
{
    HLogger::Instance();
    cookieCleaner->Start();
}

// Defined here, where HCookieCleaner is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
GenericPlugin::~GenericPlugin() = default;

Lumo::IHResourceFile *GenericPlugin::CreateIHResourceFile(Lumo::HSysConfigInfo *config,
                                                          QList<HResourceTagInfo *> *tags, const QString &file,
                                                          int subType)
{
    // Held by unique_ptr so that an unconfirmed dialog deletes the new record on the way out;
    // release() hands ownership to the caller.
    std::unique_ptr<Lumo::IHResourceFile> record(HContentPlugin::CreateIHResourceFile(config, tags, file, subType));
    if (!record || subType != 0 || !file.isEmpty())
        return record.release();
    // Valid only while the record is an HWebsiteResourceFile, the type NewRecord makes.
    auto *website = static_cast<Lumo::HWebsiteResourceFile *>(record.get());
    if (Lumo::HWebsiteEmbedDialog::EditWithOwnHost(website) != QDialog::Accepted)
        return nullptr;
    // Set after the dialog, so this size replaces whatever the edit left in the record.
    website->data.resolutionWidth = 1920;
    website->data.resolutionHeight = 1080;
    return record.release();
}

int GenericPlugin::EditIHResourceFile(Lumo::HSysConfigInfo *, Lumo::IHResourceFile *resource,
                                      QList<HResourceTagInfo *> *, int mode)
{
    auto *website = qobject_cast<Lumo::HWebsiteResourceFile *>(resource);
    if (!ItemOf(*registerInfo, mode) || !website)
        return 0;
    Lumo::HWebsiteFiles::DeriveImagePaths(*website);
    // Save below needs a target path, so a record without one gets the path derived from its id.
    if (website->fileDes.isEmpty())
        website->fileDes = Lumo::HWebsiteFiles::LmprPath(website->id);
    if (mode != 0)
        return 0;
    if (Lumo::HWebsiteEmbedDialog::EditWithOwnHost(website) != QDialog::Accepted)
        return -1;
    // A failed save returns the same -1 as an unconfirmed edit.
    return website->Save(website->fileDes) ? 1 : -1;
}

QSharedPointer<Lumo::IHResourceFile> GenericPlugin::LoadIHResourceFile(const QString &path)
{
    QSharedPointer<Lumo::IHResourceFile> record = HContentPlugin::LoadIHResourceFile(path);
    if (record)
        record->fileDes = path;
    return record;
}

Lumo::IHTreeListResourceView *GenericPlugin::CreateIHTreeListResourceView(QWidget *parent)
{
    return new Lumo::HWebsiteItemTreeListWidgetPlugin(parent);
}

IHResourceView *GenericPlugin::CreateIHResourceView(QWidget *parent)
{
    return new HWebsiteItemWidgetPlugin(parent);
}

Lumo::IHD3DAreaUnit *GenericPlugin::CreateIHD3DAreaUnit(int areaId, const char *lmprPath)
{
    return new Lumo::HD3DWebsiteAreaUnit(areaId, lmprPath);
}

Lumo::IHResourceFile *GenericPlugin::NewRecord() const
{
    return new Lumo::HWebsiteResourceFile;
}

void GenericPlugin::DescribeFile(Lumo::IHResourceFile &record, const QString &file, const IPluginRegisterInfoItem &)
{
    auto &website = static_cast<Lumo::HWebsiteResourceFile &>(record);
    Lumo::HWebsiteFiles::DeriveImagePaths(website);
    // QFileInfo reports size 0 for a file that does not exist.
    website.data.spaceUsage = QFileInfo(file).size();
    website.data.file = file;
    website.data.url = file;
    website.data.holdTime = 5.0;
    website.data.noClearScreen = false;
}
