#pragma once

#include "ZonekitGlobal.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class IStagelinkPlugin;

namespace Lumo {

class IHResourceFile;

// The plug-in table of a host: every library of the plug-in folder, keyed by
// PluginKey and ordered by key, and the look-up of a resource's plug-in. Libraries
// are only ever loaded from the plug-in folder, never from a path a data file names.
class ZONEKIT_EXPORT HPluginRegistry
{
public:
    explicit HPluginRegistry(const QString &pluginDir = DefaultPluginDir());

    // "<application folder>/plugins/".
    static QString DefaultPluginDir();
    // The one form of a plug-in key: absolute path, upper-cased, "\" turned into "/".
    static QString PluginKey(const QString &path);
    // One register item's filter "*.png *.jpg;" as its patterns "*.png", "*.jpg".
    static QStringList FilterPatterns(const QString &fileFilter);

    // Empties the table, then loads every "*.so" file of the plug-in folder,
    // newest first; symbolic links are left out.
    void Load();
    QString PluginDir() const { return pluginDir_; }
    bool IsEmpty() const { return plugins_.isEmpty(); }
    QStringList Keys() const { return plugins_.keys(); }
    QList<IStagelinkPlugin *> Plugins() const { return plugins_.values(); }

    IStagelinkPlugin *PluginByKey(const QString &pluginPath) const;
    // The first plug-in in key order whose registered name is pluginType.
    IStagelinkPlugin *PluginByType(const QString &pluginType) const;
    // By key, then by type; null when no loaded plug-in answers, which is no
    // error: the host then makes nothing for the resource.
    IStagelinkPlugin *FindPlugin(const QString &pluginPath, const QString &pluginType) const;
    IStagelinkPlugin *FindPlugin(const IHResourceFile &resource) const;
    // Reads the resource file as a plain record to learn its plug-in; null at
    // once while the table is empty, null (logged) when the file cannot be read.
    IStagelinkPlugin *FindPluginOfFile(const QString &lmprPath) const;
    // Loads one resource's library without the table: the library of the plug-in
    // folder whose file name is that of pluginPath, compared without letter case;
    // null (logged) when there is none or it is no plug-in. For the hosts that load
    // a library per resource (the engine's units, playlist entry rows).
    IStagelinkPlugin *LoadPluginByFileName(const QString &pluginPath) const;

    // The patterns of every register item, plug-ins in key order.
    QStringList FilePatterns() const;

private:
    QString pluginDir_;
    QMap<QString, IStagelinkPlugin *> plugins_;
};

} // namespace Lumo
