#pragma once

#include "HPlaylistEditFlow.h"

#include "plugin/HContentPlugin.h"

// Queuemod: the playlist content kind, the one kind with composite resources
// (lists built from the project's library).
class GenericPlugin : public Lumo::HContentPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID STAGELINK_PLUGIN_IID FILE "GenericPlugin.json")
    Q_INTERFACES(IStagelinkPlugin)

public:
    explicit GenericPlugin(QObject *parent = nullptr);

    IHAreaPlayState *CreateIHAreaPlayState(QWidget *parent) override;
    // A new list through the editor, or null; not saved.
    Lumo::IHResourceFile *CreateIHResourceFile(Lumo::HSysConfigInfo *config, QList<HResourceTagInfo *> *tags,
                                               const QString &file, int subType) override;
    // As CreateIHResourceFile, named "CompositeResources" and number, the editor
    // choosing from library; mainWindow and rowFactory go to the editor unchanged.
    Lumo::IHResourceFile *CreateIHCompositeResourceFile(Lumo::HSysConfigInfo *config, QList<HResourceTagInfo *> *tags,
                                                        const QString &file, int subType,
                                                        QSharedPointer<Lumo::HResourceManager> library,
                                                        void *mainWindow, void *rowFactory, int number) override;
    // The editor on the record itself: 0 without a list, 1 accepted and saved, -1 otherwise.
    int EditIHResourceFile(Lumo::HSysConfigInfo *config, Lumo::IHResourceFile *resource,
                           QList<HResourceTagInfo *> *tags, int mode) override;
    int EditIHCompositeResourceFile(Lumo::HSysConfigInfo *config, Lumo::IHResourceFile *resource,
                                    QList<HResourceTagInfo *> *tags, int mode,
                                    QSharedPointer<Lumo::HResourceManager> library, void *mainWindow,
                                    void *rowFactory) override;
    Lumo::IHTreeListResourceView *CreateIHTreeListResourceView(QWidget *parent) override;
    IHResourceView *CreateIHResourceView(QWidget *parent) override;
    Lumo::IHD3DAreaUnit *CreateIHD3DAreaUnit(int areaId, const char *lmprPath) override;

protected:
    Lumo::IHResourceFile *NewRecord() const override;
    void DescribeFile(Lumo::IHResourceFile &record, const QString &file,
                      const IPluginRegisterInfoItem &item) override;

private:
    std::unique_ptr<Lumo::HPlayingListResourceFile> NewList(const QString &file, int subType);
    static HPlaylistEditFlow::Editor Editor(QList<HResourceTagInfo *> *tags,
                                            QSharedPointer<Lumo::HResourceManager> library, void *mainWindow,
                                            void *rowFactory);
};
