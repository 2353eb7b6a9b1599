#pragma once

#include "IHResourceFileDetailData.h"

namespace Lumo {

// The record of one resource file (".lmpr"): identity, name, owning plug-in and
// own path, with the shared settings in an embedded detail. Each content kind
// derives from it and adds a second property "data" holding its own detail; that
// one is what a kind record's file carries under "data".
class ZONEKIT_EXPORT IHResourceFile : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString pluginType MEMBER pluginType)
    Q_PROPERTY(QString resourceType MEMBER resourceType)
    Q_PROPERTY(QString pluginPath MEMBER pluginPath)
    Q_PROPERTY(QString fileDes MEMBER fileDes)
    Q_PROPERTY(IHResourceFileDetailData data MEMBER data)

public:
    IHResourceFile();
    IHResourceFile(const IHResourceFile &other);
    IHResourceFile(IHResourceFile &&other);
    ~IHResourceFile() override;
    IHResourceFile &operator=(const IHResourceFile &other);
    IHResourceFile &operator=(IHResourceFile &&other);
    operator QVariant() const override;

    // Copies the base part of Data() into the embedded base detail; call it after
    // every load. A plain record is left as it is.
    virtual void SyncBaseData();
    // The record's effective detail: the kind's detail in a kind record.
    virtual IHResourceFileDetailData *Data();

    // A new UUID without braces; the resource file and thumbnail are named after it.
    QString id;
    QString name = QStringLiteral("New Resource");
    // The owning plug-in's registered name.
    QString pluginType = QStringLiteral("");
    // Key of the register item that made the resource; null until set.
    QString resourceType;
    // The owning plug-in library's key (HPluginRegistry::PluginKey).
    QString pluginPath = QStringLiteral("");
    // The record's own ".lmpr" file.
    QString fileDes = QStringLiteral("");
    IHResourceFileDetailData data;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::IHResourceFile)
