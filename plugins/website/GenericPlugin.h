#pragma once

#include "plugin/HContentPlugin.h"

#include <memory>

namespace Lumo {
class HCookieCleaner;
}

// Pagemod: web pages, shown and edited through browser host processes. It
// also removes the hosts' cookie folders that went unused for two days.
class GenericPlugin : public Lumo::HContentPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID STAGELINK_PLUGIN_IID FILE "GenericPlugin.json")
    Q_INTERFACES(IStagelinkPlugin)

public:
    explicit GenericPlugin(QObject *parent = nullptr);
    // Stops the cookie cleaner and waits for it.
    ~GenericPlugin() override;

    // "Add website" (sub-type 0 without a file) runs an edit in a host of its
    // own: null when it is not confirmed, else the resource at 1920 x 1080.
    Lumo::IHResourceFile *CreateIHResourceFile(Lumo::HSysConfigInfo *config, QList<HResourceTagInfo *> *tags,
                                               const QString &file, int subType) override;
    // An edit in a host of its own: 1 when confirmed and saved, -1 otherwise,
    // 0 for no record or another sub-type.
    int EditIHResourceFile(Lumo::HSysConfigInfo *config, Lumo::IHResourceFile *resource,
                           QList<HResourceTagInfo *> *tags, int mode) override;
    // The record keeps the path it was read from as its own file.
    QSharedPointer<Lumo::IHResourceFile> LoadIHResourceFile(const QString &path) override;
    Lumo::IHTreeListResourceView *CreateIHTreeListResourceView(QWidget *parent) override;
    IHResourceView *CreateIHResourceView(QWidget *parent) override;
    Lumo::IHD3DAreaUnit *CreateIHD3DAreaUnit(int areaId, const char *lmprPath) override;

protected:
    Lumo::IHResourceFile *NewRecord() const override;
    void DescribeFile(Lumo::IHResourceFile &record, const QString &file,
                      const IPluginRegisterInfoItem &item) override;

private:
    std::unique_ptr<Lumo::HCookieCleaner> cookieCleaner;
};
