#pragma once

#include "plugin/HContentPlugin.h"

// Moviemod: video files, network streams, the desktop and capture devices,
// played in areas through the media player.
class GenericPlugin : public Lumo::HContentPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID STAGELINK_PLUGIN_IID FILE "GenericPlugin.json")
    Q_INTERFACES(IStagelinkPlugin)

public:
    explicit GenericPlugin(QObject *parent = nullptr);

    // The video row, which makes the video attribute panel.
    IHAreaPlayState *CreateIHAreaPlayState(QWidget *parent) override;

    // With no source, a network or capture-device resource asks for one in its
    // dialog (null when cancelled) and a desktop resource takes the built grab
    // specification.
    Lumo::IHResourceFile *CreateIHResourceFile(Lumo::HSysConfigInfo *config, QList<HResourceTagInfo *> *tags,
                                               const QString &source, int subType) override;
    // The kind's dialog: 1 when confirmed and saved, -1 when cancelled (a file:
    // also when the save failed), 0 when the save of a desktop or network
    // resource failed, without a record, or for a capture device.
    int EditIHResourceFile(Lumo::HSysConfigInfo *config, Lumo::IHResourceFile *resource,
                           QList<HResourceTagInfo *> *tags, int mode) override;
    Lumo::IHD3DAreaUnit *CreateIHD3DAreaUnit(int areaId, const char *lmprPath) override;
    Lumo::IHTreeListResourceView *CreateIHTreeListResourceView(QWidget *parent) override;
    IHResourceView *CreateIHResourceView(QWidget *parent) override;

protected:
    Lumo::IHResourceFile *NewRecord() const override;
    void DescribeFile(Lumo::IHResourceFile &record, const QString &source,
                      const IPluginRegisterInfoItem &item) override;
};
