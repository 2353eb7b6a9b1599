#include "HPluginRegistry.h"

#include "IPluginRegisterInfo.h"
#include "IPluginRegisterInfoItem.h"
#include "IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"

#include "HLogger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace Lumo {

namespace {

// Loads one library by its real path (symbolic links resolved, letter case as on
// disk, as the plug-in's own dladdr sees it) and asks it for the interface.
IStagelinkPlugin *LoadLibraryPlugin(const QString &path)
{
    QPluginLoader loader(path);
    QObject *instance = loader.instance();
    if (!instance) {
        HLogger::Instance()->log(HLogLevel::Error, "QPluginLoader::instance failed({}); [{}]",
                                 loader.errorString().toStdString(), path.toStdString());
        return nullptr;
    }
    auto *plugin = qobject_cast<IStagelinkPlugin *>(instance);
    if (!plugin)
        HLogger::Instance()->log(HLogLevel::Error, "{} does not answer " STAGELINK_PLUGIN_IID,
                                 path.toStdString());
    return plugin;
}

// After the last "\", or after the last "/" when there is no "\".
QString FileNameOf(const QString &pluginPath)
{
    const int backslash = pluginPath.lastIndexOf('\\');
    return pluginPath.mid((backslash >= 0 ? backslash : pluginPath.lastIndexOf('/')) + 1);
}

} // namespace

HPluginRegistry::HPluginRegistry(const QString &pluginDir)
    : pluginDir_(pluginDir)
{
    HLogger::Instance(); // failures below are logged even before any plug-in exists
}

QString HPluginRegistry::DefaultPluginDir()
{
    return QCoreApplication::applicationDirPath() + "/plugins/";
}

QString HPluginRegistry::PluginKey(const QString &path)
{
    if (path.isEmpty())
        return QString();
    QString slashed = path;
    slashed.replace('\\', '/');
    return QDir::cleanPath(QFileInfo(slashed).absoluteFilePath()).toUpper();
}

QStringList HPluginRegistry::FilterPatterns(const QString &fileFilter)
{
    if (fileFilter.isEmpty())
        return {};
    QString patterns = fileFilter;
    if (patterns.endsWith(';'))
        patterns.chop(1);
    return patterns.split(' ');
}

void HPluginRegistry::Load()
{
    plugins_.clear();
    // Newest first, so that of two names differing only in letter case the newer
    // one is loaded; a link could lead out of the folder and is not followed.
    const QFileInfoList files =
        QDir(pluginDir_).entryInfoList({"*.so"}, QDir::Files | QDir::NoSymLinks, QDir::Time);
    for (const QFileInfo &file : files) {
        const QString key = PluginKey(file.canonicalFilePath());
        if (plugins_.contains(key))
            continue; // a name differing only in letter case from one already loaded
        if (IStagelinkPlugin *plugin = LoadLibraryPlugin(file.canonicalFilePath()))
            plugins_.insert(key, plugin);
    }
}

IStagelinkPlugin *HPluginRegistry::PluginByKey(const QString &pluginPath) const
{
    return plugins_.value(PluginKey(pluginPath), nullptr);
}

IStagelinkPlugin *HPluginRegistry::PluginByType(const QString &pluginType) const
{
    for (IStagelinkPlugin *plugin : plugins_) {
        if (plugin->GetIPluginRegisterInfo()->name == pluginType)
            return plugin;
    }
    return nullptr;
}

IStagelinkPlugin *HPluginRegistry::FindPlugin(const QString &pluginPath, const QString &pluginType) const
{
    if (IStagelinkPlugin *plugin = PluginByKey(pluginPath))
        return plugin;
    return PluginByType(pluginType);
}

IStagelinkPlugin *HPluginRegistry::FindPlugin(const IHResourceFile &resource) const
{
    return FindPlugin(resource.pluginPath, resource.pluginType);
}

IStagelinkPlugin *HPluginRegistry::FindPluginOfFile(const QString &lmprPath) const
{
    if (IsEmpty())
        return nullptr;
    IHResourceFile resource;
    if (!resource.Load(lmprPath)) {
        HLogger::Instance()->log(HLogLevel::Error, "IHResourceFile::Load failed; [{}]", lmprPath.toStdString());
        return nullptr;
    }
    return FindPlugin(resource);
}

IStagelinkPlugin *HPluginRegistry::LoadPluginByFileName(const QString &pluginPath) const
{
    const QString fileName = FileNameOf(pluginPath);
    const QFileInfoList files = QDir(pluginDir_).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        if (file.fileName().compare(fileName, Qt::CaseInsensitive) != 0)
            continue;
        if (IStagelinkPlugin *plugin = LoadLibraryPlugin(file.canonicalFilePath()))
            return plugin;
        break;
    }
    HLogger::Instance()->log(HLogLevel::Error, "加载插件失败[{}]", fileName.toStdString());
    return nullptr;
}

QStringList HPluginRegistry::FilePatterns() const
{
    QStringList patterns;
    for (IStagelinkPlugin *plugin : plugins_) {
        for (const IPluginRegisterInfoItem *item : plugin->GetIPluginRegisterInfo()->items)
            patterns += FilterPatterns(item->fileFilter);
    }
    return patterns;
}

} // namespace Lumo
