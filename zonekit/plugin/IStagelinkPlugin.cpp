#include "IStagelinkPlugin.h"

#include "HPluginRegistry.h"
#include "IPluginRegisterInfo.h"
#include "IPluginRegisterInfoItem.h"
#include "areapanels/IHSubAreaPlayState.h"

#include "HLogger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <dlfcn.h>

IStagelinkPlugin::IStagelinkPlugin(QObject *parent)
    : QObject(parent)
{
    HLogger::Instance(); // so that the logger exists before any plug-in code logs
    registerInfo = new IPluginRegisterInfo;
    configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

IStagelinkPlugin::~IStagelinkPlugin()
{
    delete registerInfo;
    registerInfo = nullptr;
}

IHSubAreaPlayState *IStagelinkPlugin::CreateIHSubAreaPlayState(QWidget *parent)
{
    return new IHSubAreaPlayState(parent);
}

Lumo::IHResourceFile *IStagelinkPlugin::CreateIHCompositeResourceFile(Lumo::HSysConfigInfo *,
                                                                      QList<HResourceTagInfo *> *,
                                                                      const QString &, int,
                                                                      QSharedPointer<Lumo::HResourceManager>,
                                                                      void *, void *, int)
{
    return nullptr;
}

int IStagelinkPlugin::EditIHCompositeResourceFile(Lumo::HSysConfigInfo *, Lumo::IHResourceFile *,
                                                  QList<HResourceTagInfo *> *, int,
                                                  QSharedPointer<Lumo::HResourceManager>, void *, void *)
{
    return -1;
}

std::string IStagelinkPlugin::GetModuleFileNameW(void *address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return std::string();
    return info.dli_fname;
}

void IStagelinkPlugin::InitKindFolders(const QString &kindFolder)
{
    resourceDir = configDir + "/resource/" + kindFolder + "/";
    thumbnailDir = resourceDir + "thumbnail/";
    // With its parents: on a fresh account neither the configuration folder nor
    // "resource" exists yet, and every later save of a new resource would fail.
    if (!QDir().mkpath(thumbnailDir))
        HLogger::Instance()->log(HLogLevel::Error, "Could not create the resource folder {}",
                                 thumbnailDir.toStdString());
}

void IStagelinkPlugin::InitModulePath(void *addressInLibrary)
{
    const std::string path = GetModuleFileNameW(addressInLibrary);
    modulePath = Lumo::HPluginRegistry::PluginKey(QFile::decodeName(path.c_str()));
}

void IStagelinkPlugin::RefreshTranslations()
{
    const char *context = metaObject()->className();
    const auto translate = [context](const QString &source, QString &target) {
        if (!source.isEmpty())
            target = QCoreApplication::translate(context, source.toUtf8().constData());
    };
    for (IPluginRegisterInfoItem *item : registerInfo->items) {
        translate(item->addText, item->addTextTr);
        translate(item->displayName, item->displayNameTr);
        translate(item->filterText, item->filterTextTr);
    }
}
