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

struct Candidate
{
    QString fileFilter;
    int subType;
};

// The entries of a plug-in that list the suffix, compared without letter case.
QList<Candidate> EntriesListing(IStagelinkPlugin *plugin, const QString &suffix)
{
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

void ResourceLibrary::LoadPlugins()
{
    registry_.Load();
    m.pluginMap.clear();
    const QStringList keys = registry_.Keys();
    for (const QString &key : keys)
        m.pluginMap.insert(key, registry_.PluginByKey(key));
}

QStringList ResourceLibrary::CollectPluginFileFilters() const
{
    return registry_.FilePatterns();
}

IStagelinkPlugin *ResourceLibrary::PluginByPath(const QString &pluginPath) const
{
    return registry_.PluginByKey(pluginPath);
}

IStagelinkPlugin *ResourceLibrary::FindPluginForResource(const Lumo::IHResourceFile *record) const
{
    return record ? registry_.FindPlugin(*record) : nullptr;
}

IStagelinkPlugin *ResourceLibrary::FindPluginForResourceFile(const QString &lmprPath) const
{
    return registry_.FindPluginOfFile(lmprPath);
}

QString ResourceLibrary::CreateResourceFileFromPath(const QString &mediaFile)
{
    const QFileInfo media(mediaFile);
    if (mediaFile.isEmpty() || !media.exists() || media.suffix().isEmpty())
        return QString();
    for (auto plugin = m.pluginMap.cbegin(); plugin != m.pluginMap.cend(); ++plugin) {
        for (const Candidate &entry : EntriesListing(plugin.value(), media.suffix())) {
            std::unique_ptr<Lumo::IHResourceFile> record(
                plugin.value()->CreateIHResourceFile(&m.sysConfig, &tags_, mediaFile, entry.subType));
            if (!record)
                continue;
            // A document's pages are made on their own; the report comes later to
            // the tree entry of the resource's id.
            if (record->pluginType == DocumentType)
                record->data.taskId = RequestConversion(*record);
            record->pluginPath = plugin.key();
            if (record->Save(record->fileDes))
                return record->fileDes;
            LogError("Resource file not saved [{}]", record->fileDes.toLocal8Bit().constData());
        }
    }
    return QString();
}

void ResourceLibrary::HandleDroppedFile(const Lumo::HDropFileCmd &event)
{
    if (event.filePath.isEmpty() || !QFileInfo(event.filePath).isFile())
        return;
    const QString resourceFile = CreateResourceFileFromPath(event.filePath);
    if (resourceFile.isEmpty() || !QFileInfo(resourceFile).isFile()) {
        LogError("Unkown file [{}]", event.filePath.toLocal8Bit().constData());
        return;
    }
    Lumo::HResourceAdd add(resourceFile, event.point);
    window_.SendCommand(&add);
}
