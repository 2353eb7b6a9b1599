// The window's own table of content plug-ins and the look-ups the resource
// operations make in it.
#include "ResourceLibrary.h"

#include "HDropFileCmd.h"
#include "HLogger.h"
#include "HResourceAdd.h"
#include "MainWindow.h"

#include "plugin/IPluginRegisterInfo.h"
#include "plugin/IPluginRegisterInfoItem.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"

#include <QFileInfo>

#include <memory>

namespace {

const char DocumentType[] = "WPS";

// What is kept of a matching register entry. The subType goes to the plug-in when it creates the
// record, so a plug-in with two matching entries is tried twice.
struct Candidate
{
    QString fileFilter;
    int subType;
};

// The entries of a plug-in that list the suffix, compared without letter case.
QList<Candidate> EntriesListing(IStagelinkPlugin *plugin, const QString &suffix)
{
    // For "clip.MP4" the suffix is "MP4" and the pattern "*.MP4", which matches a listed "*.mp4".
    const QString pattern = "*." + suffix;
    QList<Candidate> entries;
    for (const IPluginRegisterInfoItem *item : plugin->GetIPluginRegisterInfo()->items) {
        const QStringList patterns = Lumo::HPluginRegistry::FilterPatterns(item->fileFilter);
        if (patterns.contains(pattern, Qt::CaseInsensitive))
            entries.append({item->fileFilter, item->subType});
    }
    return entries;
}

} // namespace

QStringList ResourceLibrary::CollectPluginFileFilters() const
{
    return m.pluginMap.FilePatterns();
}

// The path is the table's key, the same string that CreateResourceFileFromPath stores in a
// record's pluginPath.
IStagelinkPlugin *ResourceLibrary::PluginByPath(const QString &pluginPath) const
{
    return m.pluginMap.PluginByKey(pluginPath);
}

IStagelinkPlugin *ResourceLibrary::FindPluginForResource(const Lumo::IHResourceFile *record) const
{
    return record ? m.pluginMap.FindPlugin(*record) : nullptr;
}

IStagelinkPlugin *ResourceLibrary::FindPluginForResourceFile(const QString &lmprPath) const
{
    return m.pluginMap.FindPluginOfFile(lmprPath);
}

// Tries the plug-ins in the order of their keys, and each one's matching entries in turn, until a
// record is both created and saved. Returns that resource file's path, or an empty string if none
// succeeds.
QString ResourceLibrary::CreateResourceFileFromPath(const QString &mediaFile)
{
    const QFileInfo media(mediaFile);
    if (mediaFile.isEmpty() || !media.exists() || media.suffix().isEmpty())
        return QString();
    const QStringList keys = m.pluginMap.Keys();
    for (const QString &key : keys) {
        IStagelinkPlugin *plugin = m.pluginMap.PluginByKey(key);
        for (const Candidate &entry : EntriesListing(plugin, media.suffix())) {
            // The record lives only for this attempt: callers get the path and load the resource
            // from there.
            std::unique_ptr<Lumo::IHResourceFile> record(
                plugin->CreateIHResourceFile(&m.sysConfig, &tags_, mediaFile, entry.subType));
            if (!record)
                continue;
            // A document's pages are made on their own; the report comes later to
            // the tree entry of the resource's id.
            if (record->pluginType == DocumentType)
                record->data.taskId = RequestConversion(*record);
            // Set before Save, like the task id above, so that the record is complete when it is
            // written.
            record->pluginPath = key;
            // A failed save is logged and does not end the search; the next matching entry gets
            // its turn.
            if (record->Save(record->fileDes))
                return record->fileDes;
            LogError("Resource file not saved [{}]", record->fileDes.toLocal8Bit().constData());
        }
    }
    return QString();
}

// Goes through the plug-ins in the same order as CreateResourceFileFromPath but judges by suffix
// alone, so the file need not exist. The two can differ: creation moves on to a later plug-in when
// the first one makes no record or its save fails.
QString ResourceLibrary::KindTaking(const QString &mediaFile) const
{
    const QString suffix = QFileInfo(mediaFile).suffix();
    if (suffix.isEmpty())
        return QString();
    for (const QString &key : m.pluginMap.Keys()) {
        IStagelinkPlugin *plugin = m.pluginMap.PluginByKey(key);
        if (!EntriesListing(plugin, suffix).isEmpty())
            return plugin->GetIPluginRegisterInfo()->name;
    }
    return QString();
}

void ResourceLibrary::HandleDroppedFile(const Lumo::HDropFileCmd &event)
{
    // Folders and paths that no longer exist are dropped silently; only a real file goes on.
    if (event.filePath.isEmpty() || !QFileInfo(event.filePath).isFile())
        return;
    const QString resourceFile = CreateResourceFileFromPath(event.filePath);
    // The new resource file must be on disk before the window is told to add it at the drop point.
    if (resourceFile.isEmpty() || !QFileInfo(resourceFile).isFile()) {
        LogError("Unkown file [{}]", event.filePath.toLocal8Bit().constData());
        return;
    }
    Lumo::HResourceAdd add(resourceFile, event.point);
    window_.SendCommand(&add);
}
