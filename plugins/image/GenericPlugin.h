#pragma once

#include "plugin/HContentPlugin.h"

// Picturemod: still pictures and GIF animations.
class GenericPlugin : public Lumo::HContentPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID STAGELINK_PLUGIN_IID FILE "GenericPlugin.json")
    Q_INTERFACES(IStagelinkPlugin)

public:
    explicit GenericPlugin(QObject *parent = nullptr);

    Lumo::IHD3DAreaUnit *CreateIHD3DAreaUnit(int areaId, const char *lmprPath) override;
    // The setting dialog on the record: 0 when none could be shown (not this
    // kind's record, or a picture the preview cannot show), 1 when accepted and
    // saved, -1 otherwise.
    int EditIHResourceFile(Lumo::HSysConfigInfo *config, Lumo::IHResourceFile *resource,
                           QList<HResourceTagInfo *> *tags, int mode) override;
    Lumo::IHTreeListResourceView *CreateIHTreeListResourceView(QWidget *parent) override;
    IHResourceView *CreateIHResourceView(QWidget *parent) override;
    // A record made before pictures were read upright holds a turned photo's
    // stored size: it is read with the size as shown, its file left as it is.
    QSharedPointer<Lumo::IHResourceFile> LoadIHResourceFile(const QString &path) override;

protected:
    Lumo::IHResourceFile *NewRecord() const override;
    void DescribeFile(Lumo::IHResourceFile &record, const QString &file,
                      const IPluginRegisterInfoItem &item) override;
};
