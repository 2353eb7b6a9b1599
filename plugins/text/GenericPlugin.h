#pragma once

#include "plugin/HContentPlugin.h"

// Lettermod: rich text rendered into one picture that the area plays.
class GenericPlugin : public Lumo::HContentPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID STAGELINK_PLUGIN_IID FILE "GenericPlugin.json")
    Q_INTERFACES(IStagelinkPlugin)

public:
    explicit GenericPlugin(QObject *parent = nullptr);

    // A new text (sub-type 0 without a file) is first written in the text dialog;
    // null when the dialog is not accepted.
    Lumo::IHResourceFile *CreateIHResourceFile(Lumo::HSysConfigInfo *config, QList<HResourceTagInfo *> *tags,
                                               const QString &file, int subType) override;
    // 1 when the text dialog was accepted and the record saved, -1 when not, 0 without a text record.
    int EditIHResourceFile(Lumo::HSysConfigInfo *config, Lumo::IHResourceFile *resource,
                           QList<HResourceTagInfo *> *tags, int mode) override;
    Lumo::IHTreeListResourceView *CreateIHTreeListResourceView(QWidget *parent) override;
    IHResourceView *CreateIHResourceView(QWidget *parent) override;
    Lumo::IHD3DAreaUnit *CreateIHD3DAreaUnit(int areaId, const char *lmprPath) override;

protected:
    Lumo::IHResourceFile *NewRecord() const override;
    void DescribeFile(Lumo::IHResourceFile &record, const QString &file,
                      const IPluginRegisterInfoItem &item) override;
};
