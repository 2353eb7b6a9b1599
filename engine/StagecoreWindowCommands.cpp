// The main program's commands and those of other processes.
#include "StagecoreWindow.h"

#include "HD3DMainScrollArea.h"
#include "HExternalCommand.h"
#include "HD3DManagement.h"
#include "HScreenManageDialog.h"
#include "HSlider.h"
#include "ui_StagecoreWindow.h"

#include <HBaseCmdType.h>
#include <HLanguageHelper.h>
#include <HLanguageSet.h>
#include <HProgramLoad.h>
#include <HProgramRename.h>
#include <HProgramSave.h>
#include <HProgramSaveAs.h>
#include <HProjectLoad.h>
#include <HResourceAdd.h>
#include <HResourceEdit.h>
#include <HResourceInfoRefresh.h>
#include <HResourceRefresh.h>
#include <HShortcutKeyEvt.h>
#include <HSysSettingLoad.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

#include <memory>

namespace Lumo {

int StagecoreWindow::GeneralCommand(HBaseCmdType *cmd)
{
    if (!cmd)
        return 0;
    HD3DManagement *engine = d3dManagement;
    switch (cmd->type) {
    case HBaseCmdType::ResourceAdd:
    case HBaseCmdType::ResourceAddAtDefaultPoint:
        DropResource(*static_cast<HResourceAdd *>(cmd));
        break;
    case HBaseCmdType::ResourceRefresh:
        if (engine) {
            const auto &refresh = *static_cast<HResourceRefresh *>(cmd);
            if (refresh.sourceType == QLatin1String("composite"))
                engine->RefreshResourceAreaStates(refresh.resourceId);
            else
                engine->ReloadResourceAreas(refresh.resourceId, true);
        }
        break;
    case HBaseCmdType::ResourceInfoRefresh:
        if (engine)
            engine->FollowStoredResourceName(static_cast<HResourceInfoRefresh *>(cmd)->resourceId);
        break;
    case HBaseCmdType::ResourceEdit:
        return engine ? engine->EditResourceArea(static_cast<HResourceEdit *>(cmd)->resourceId) : 0;
    case HBaseCmdType::ProgramLoad:
        if (engine) {
            const auto &load = *static_cast<HProgramLoad *>(cmd);
            engine->LoadProgram(load.filePath, load.programId, load.programName, load.content, load.contentSaved);
        }
        break;
    case HBaseCmdType::ProgramRename:
        if (engine) {
            const auto &rename = *static_cast<HProgramRename *>(cmd);
            engine->FollowProgramName(rename.programId, rename.programName);
        }
        break;
    case HBaseCmdType::ProgramSave:
        if (engine) {
            const auto &save = *static_cast<HProgramSave *>(cmd);
            const QString path = save.filePath;
            // Without a file, the window's own save: the plan goes where the main program keeps it.
            if (path.isEmpty()) {
                engine->Save();
                return 0;
            }
            const bool written = engine->SaveProgram(path);
            if (written)
                engine->PlayAsProgram(save.programId, save.programName);
            engine->ReportSaveResult(path, written);
            return written ? PlanWritten : 0;
        }
        break;
    case HBaseCmdType::ProjectLoad: {
        const auto &load = *static_cast<HProjectLoad *>(cmd);
        LoadProject(load.projectFile, load.settingsFile);
        break;
    }
    case HBaseCmdType::LanguageSet: {
        const QString language = static_cast<HLanguageSet *>(cmd)->language;
        if (engine && !language.isEmpty()) {
            languageHelper->SetLanguage(language);
            UpdateUILang();
            // The screen manager translates itself, as every window does, and is
            // kept: made anew it would stop the window at its next opening.
            // Every project opening sets the language again; only another one
            // changes its texts, which are laid out again unseen.
            if (screenManageDialog && languageHelper->GetCurrentLanguage() != screenManageLanguage) {
                screenManageLanguage = languageHelper->GetCurrentLanguage();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
                screenManageDialog->LayOutUnseen();
            }
        }
        break;
    }
    case HBaseCmdType::SysSettingLoad:
        LoadSettings(static_cast<HSysSettingLoad *>(cmd)->settingsFile);
        break;
    case HBaseCmdType::ProgramSaveAs:
        if (static_cast<HProgramSaveAs *>(cmd)->saveFlag != 0)
            on_toolButtonSave_clicked();
        else
            on_toolButtonSaveAs_clicked();
        break;
    case HBaseCmdType::MainScreenChanged:
        emit MainScreenChanged(0);
        break;
    case HBaseCmdType::ShortcutKeyEvt:
        if (engine)
            engine->HandleShortcutKey(static_cast<HShortcutKeyEvt *>(cmd)->key);
        break;
    default:
        // Code 18 included: the main program asks the engine directly.
        break;
    }
    return 0;
}

void StagecoreWindow::DropResource(const HResourceAdd &cmd)
{
    if (IsLocked()) {
        ProhibitSlot(-1);
        return;
    }
    if (cmd.filePath.isEmpty() || !QFile::exists(cmd.filePath) || !d3dManagement)
        return;
    HD3DMainScrollArea *scrollArea = ui->d3dMainScrollArea;
    QPoint point(cmd.point.x + scrollArea->horizontalScrollBar()->value(),
                 cmd.point.y + scrollArea->verticalScrollBar()->value());
    if (point.x() < 0 || point.y() < 0)
        return;
    const bool atDefaultPoint = cmd.type == HBaseCmdType::ResourceAddAtDefaultPoint;
    if (atDefaultPoint) {
        const float scale = d3dManagement->GetZoomValue();
        point = QPoint(int(300 * scale), int(300 * scale));
    }
    // The event does not own its data: the data goes with the last holder of the event.
    auto *mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(cmd.filePath)});
    std::shared_ptr<QDropEvent> event(
        new QDropEvent(point, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier, QEvent::Drop),
        [mime](QDropEvent *dropped) {
            delete dropped;
            delete mime;
        });
    d3dManagement->DropFileEx(event, atDefaultPoint);
}

void StagecoreWindow::LoadProject(const QString &projectFile, const QString &newSettingsFile)
{
    DropScreenManageDialog();
    namedSettingsFile = newSettingsFile;
    if (sysConfig.Load(newSettingsFile))
        settingsFile = newSettingsFile;
    if (!d3dManagement)
        return;
    d3dManagement->LoadProject(projectFile, newSettingsFile, 0);
    SetUpVolumeOnce();
    // Made now, within the load, which the program shows as busy: its two canvases
    // take a few hundred milliseconds, which its first opening would otherwise
    // stop the window for.
    const QString loaded = d3dManagement->GetProjectFile();
    if (QFileInfo::exists(loaded)) {
        HScreenManageDialog *made = ScreenManageDialog(loaded);
        made->LoadAtNextRun();
        made->LayOutUnseen();
    }
}

void StagecoreWindow::LoadSettings(const QString &newSettingsFile)
{
    namedSettingsFile = newSettingsFile;
    if (sysConfig.Load(newSettingsFile))
        settingsFile = newSettingsFile;
    if (!d3dManagement)
        return;
    d3dManagement->ApplySystemSettings(newSettingsFile);
    SetUpVolumeOnce();
}

void StagecoreWindow::SetUpVolumeOnce()
{
    if (volume != -1)
        return;
    volume = int(quint32(sysConfig.savedVolume) % 101);
    muted = sysConfig.savedMute ? 1 : 0;
    d3dManagement->UpdateGlobalVolume(muted ? 0 : volume);
    volumeSlider->SetValue(volume);
    on_volumeSlider_valueChanged(volume);
    // The slider's value decides the mute: a saved mute is kept as the mute
    // button keeps it, else the value above would play at once.
    if (sysConfig.savedMute)
        KeepVolumeAndSilence();
}

void StagecoreWindow::RunOutsideCommand(const QString &json)
{
    if (std::unique_ptr<HBaseCmdType> cmd = HExternalCommand::FromJson(json))
        GeneralCommand(cmd.get());
}

bool StagecoreWindow::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    // No window message carries commands here: other processes send them to the
    // window's command socket.
    return QWidget::nativeEvent(eventType, message, result);
}

} // namespace Lumo
