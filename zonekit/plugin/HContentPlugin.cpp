/*
 * Carries the work shared by content plug-ins: it builds the register items from a table, creates
 * and loads records, and gives default answers for dialogs and views. A new record is made by the
 * kind's NewRecord, given the shared fields, then passed to its DescribeFile and, when there is no
 * source file, to FillInDialog. The register items filled in by the constructor are what later
 * links a sub-type to its key.
 */
#include "HContentPlugin.h"

#include "HPictureFile.h"
#include "IPluginRegisterInfo.h"
#include "IPluginRegisterInfoItem.h"
#include "areapanels/IHAreaPlayState.h"
#include "resources/IHResourceFile.h"

#include <QDateTime>
#include <QFileInfo>

namespace Lumo {

HContentPlugin::HContentPlugin(const QString &category, const QList<ItemRow> &rows, const QString &kindFolder,
                               void (*anchor)(), QObject *parent)
    : IStagelinkPlugin(parent)
{
    registerInfo->name = category;
    for (const ItemRow &row : rows) {
        auto *item = new IPluginRegisterInfoItem;
        item->key = row.key;
        item->addText = row.addText;
        item->displayName = row.displayName;
        item->icon0 = row.icon0;
        item->icon1 = row.icon1;
        item->localFile = row.localFile;
        item->fileFilter = row.fileFilter;
        item->filterText = row.filterText;
        item->subType = row.subType;
        registerInfo->items.append(item);
    }
    InitKindFolders(kindFolder);
    // Just the function's address is handed on; the function is not called here.
    InitModulePath(reinterpret_cast<void *>(anchor));
}

IPluginRegisterInfo *HContentPlugin::GetIPluginRegisterInfo()
{
    // The texts are refreshed on every request, so a caller asking again after a language switch
    // gets the new ones.
    RefreshTranslations();
    return registerInfo;
}

IHAreaPlayState *HContentPlugin::CreateIHAreaPlayState(QWidget *parent)
{
    return new IHAreaPlayState(parent);
}

IHResourceFile *HContentPlugin::CreateIHResourceFile(HSysConfigInfo *, QList<HResourceTagInfo *> *,
                                                     const QString &file, int subType)
{
    IHResourceFile *record = NewDescribedRecord(file, subType);
    // The dialog is skipped when a source file is given. A record that was not accepted is deleted
    // here, because the caller receives only null.
    if (record && file.isEmpty() && !FillInDialog(*record)) {
        delete record;
        return nullptr;
    }
    return record;
}

IHResourceFile *HContentPlugin::NewDescribedRecord(const QString &file, int subType)
{
    const IPluginRegisterInfoItem *item = nullptr;
    for (const IPluginRegisterInfoItem *candidate : registerInfo->items) {
        // The first match wins if two items share a sub-type.
        if (candidate->subType == subType) {
            item = candidate;
            break;
        }
    }
    if (!item)
        return nullptr;
    IHResourceFile *record = NewRecord();
    record->resourceType = item->key;
    record->pluginType = registerInfo->name;
    record->pluginPath = modulePath;
    // The file name comes from the record's own id, so NewRecord must have set that id; nothing is
    // written to disk here.
    record->fileDes = resourceDir + record->id + ".lmpr";
    IHResourceFileDetailData &detail = *record->Data();
    detail.effectInt = 0;
    detail.effects = QStringLiteral("default");
    detail.moveSpeed = 5;
    // Runs last, so a kind finds the shared fields filled in and can replace defaults such as the
    // move speed.
    DescribeFile(*record, file, *item);
    return record;
}

QSharedPointer<IHResourceFile> HContentPlugin::LoadIHResourceFile(const QString &path)
{
    QSharedPointer<IHResourceFile> record(NewRecord());
    if (!record->Load(path))
        return {};
    // Replaces whatever path the file held, so the record points to the library that loaded it.
    record->pluginPath = modulePath;
    return record;
}

bool HContentPlugin::FillInDialog(IHResourceFile &)
{
    return true;
}

int HContentPlugin::EditIHResourceFile(HSysConfigInfo *, IHResourceFile *, QList<HResourceTagInfo *> *, int)
{
    return 0;
}

IHTreeListResourceView *HContentPlugin::CreateIHTreeListResourceView(QWidget *)
{
    return nullptr;
}

IHResourceView *HContentPlugin::CreateIHResourceView(QWidget *)
{
    return nullptr;
}

void HContentPlugin::DescribeSourceFile(IHResourceFile &record, const QString &file)
{
    const QFileInfo info(file);
    IHResourceFileDetailData &detail = *record.Data();
    record.name = info.fileName();
    detail.file = file;
    detail.url = '"' + file + '"';
    detail.fileModifyTime = info.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    detail.spaceUsage = info.size();
    const QSize size = HPictureFile::ShownSize(file);
    detail.resolutionWidth = size.width();
    detail.resolutionHeight = size.height();
}

} // namespace Lumo
