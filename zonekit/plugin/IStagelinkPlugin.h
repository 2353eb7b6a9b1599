#pragma once

#include "ZonekitGlobal.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <string>

class IHAreaPlayState;
class IHResourceView;
class IHSubAreaPlayState;
class IPluginRegisterInfo;
class HResourceTagInfo;
class QWidget;
namespace Lumo {
class HResourceManager;
class HSysConfigInfo;
class IHD3DAreaUnit;
class IHResourceFile;
class IHTreeListResourceView;
}

// The interface id every plug-in library answers; the kinds differ only once
// instantiated.
#define STAGELINK_PLUGIN_IID "org.qt-project.Qt.QGenericPluginFactoryInterface"

// The object each content plug-in library creates once: the factories and editors
// of its kind. Every factory result is owned by the caller.
class ZONEKIT_EXPORT IStagelinkPlugin : public QObject
{
    Q_OBJECT

public:
    explicit IStagelinkPlugin(QObject *parent = nullptr);
    ~IStagelinkPlugin() override;

    // Refreshes the items' translations before returning the plug-in's own record.
    virtual IPluginRegisterInfo *GetIPluginRegisterInfo() = 0;
    virtual IHSubAreaPlayState *CreateIHSubAreaPlayState(QWidget *parent);
    virtual IHAreaPlayState *CreateIHAreaPlayState(QWidget *parent) = 0;
    // Null when nothing is made, among others for an unknown subType.
    virtual Lumo::IHResourceFile *CreateIHResourceFile(Lumo::HSysConfigInfo *config,
                                                       QList<HResourceTagInfo *> *tags,
                                                       const QString &file, int subType) = 0;
    virtual Lumo::IHResourceFile *CreateIHCompositeResourceFile(Lumo::HSysConfigInfo *config,
                                                                QList<HResourceTagInfo *> *tags,
                                                                const QString &file, int subType,
                                                                QSharedPointer<Lumo::HResourceManager> manager,
                                                                void *first, void *second, int extra);
    // 1 when the user accepted (the resource is saved and updated), -1 otherwise.
    virtual int EditIHResourceFile(Lumo::HSysConfigInfo *config, Lumo::IHResourceFile *resource,
                                   QList<HResourceTagInfo *> *tags, int mode) = 0;
    virtual int EditIHCompositeResourceFile(Lumo::HSysConfigInfo *config, Lumo::IHResourceFile *resource,
                                            QList<HResourceTagInfo *> *tags, int mode,
                                            QSharedPointer<Lumo::HResourceManager> manager,
                                            void *first, void *second);
    // Null when the file cannot be loaded.
    virtual QSharedPointer<Lumo::IHResourceFile> LoadIHResourceFile(const QString &path) = 0;
    virtual Lumo::IHTreeListResourceView *CreateIHTreeListResourceView(QWidget *parent) = 0;
    virtual IHResourceView *CreateIHResourceView(QWidget *parent) = 0;
    // lmprPath is in the local 8-bit encoding.
    virtual Lumo::IHD3DAreaUnit *CreateIHD3DAreaUnit(int areaId, const char *lmprPath) = 0;

    IPluginRegisterInfo *registerInfo = nullptr;
    QString configDir;
    // The kind's resource and thumbnail folders, each ending in "/".
    QString resourceDir;
    QString thumbnailDir;
    // The plug-in library's key (HPluginRegistry::PluginKey); resources carry it as pluginPath.
    QString modulePath;

protected:
    // The path of the library or program that contains address.
    static std::string GetModuleFileNameW(void *address);
    // Sets resourceDir and thumbnailDir for the kind's folder name and creates both with
    // their parents; a folder that cannot be made is logged.
    void InitKindFolders(const QString &kindFolder);
    // Sets modulePath from the address of anything inside the plug-in library.
    void InitModulePath(void *addressInLibrary);
    // Translates the items' non-empty source texts in the plug-in class's context,
    // so that the texts follow a language switch.
    void RefreshTranslations();
};

Q_DECLARE_INTERFACE(IStagelinkPlugin, STAGELINK_PLUGIN_IID)
