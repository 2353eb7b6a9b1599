#pragma once

#include "plugin/HContentPlugin.h"

// Skymod: the weather content kind.
class GenericPlugin : public Lumo::HContentPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID STAGELINK_PLUGIN_IID FILE "GenericPlugin.json")
    Q_INTERFACES(IStagelinkPlugin)

public:
    explicit GenericPlugin(QObject *parent = nullptr);

    Lumo::IHD3DAreaUnit *CreateIHD3DAreaUnit(int areaId, const char *lmprPath) override;
    // The settings dialog on the record: 0 without a record of the kind, 1 once
    // the accepted copy is saved and assigned, -1 otherwise.
    int EditIHResourceFile(Lumo::HSysConfigInfo *config, Lumo::IHResourceFile *resource,
                           QList<HResourceTagInfo *> *tags, int mode) override;
    Lumo::IHTreeListResourceView *CreateIHTreeListResourceView(QWidget *parent) override;
    IHResourceView *CreateIHResourceView(QWidget *parent) override;

protected:
    Lumo::IHResourceFile *NewRecord() const override;
    void DescribeFile(Lumo::IHResourceFile &record, const QString &file,
                      const IPluginRegisterInfoItem &item) override;
    bool FillInDialog(Lumo::IHResourceFile &record) override;
};
