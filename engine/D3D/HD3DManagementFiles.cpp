// The controller's program and project files: saving the canvas as a program with
// its screenshot, loading programs and projects, and applying the system settings.
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HLogger.h"

#include <HPlanInfoChanged.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace Lumo {

namespace {

// The record keeps its empty default where a unit has no text: the writer drops
// null strings, and every key belongs in the file.
QString Text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

HArea AreaOf(IHD3DAreaUnitBase &unit)
{
    HArea area;
    area.relateUuid = Text(unit.GetRelateUuid());
    area.uniqUuid = Text(unit.GetUniqUuid());
    area.aliasName = Text(unit.GetAliasName());
    area.lmprFile = Text(unit.GetLmprFile());
    area.vertex.matrix = unit.GetVertex();
    area.jsonData = Text(unit.GetExtraDataJson());
    const QString attribute = unit.GetAreaAttributeModel();
    if (!attribute.isEmpty())
        area.areaAttribute = attribute;
    area.disableStretch = unit.DisableStretch() != 0;
    area.alignment = unit.Alignment();
    area.scaleVertices = false;
    area.dazzle = unit.Dazzle();
    return area;
}

// The areas whose units could not be made go back to their places among the
// areas made, whether their resource file is damaged or missing.
QList<HArea> WithUnmadeAreas(QList<HArea> areas, const QList<QPair<int, HArea>> &unmade)
{
    for (const QPair<int, HArea> &kept : unmade)
        areas.insert(std::min(kept.first, int(areas.size())), kept.second);
    return areas;
}

// Divides x and y of each corner by s, keeping z and w.
void Unscale(HXMFLOAT4X4 &corners, float s)
{
    const DirectX::XMMATRIX scaling = DirectX::XMMatrixScaling(1.0f / s, 1.0f / s, 1.0f);
    DirectX::XMStoreFloat4x4(&corners.matrix, DirectX::XMLoadFloat4x4(&corners.matrix) * scaling);
}

} // namespace

QList<HArea> HD3DManagement::CanvasAreas() const
{
    QList<HArea> areas;
    // Left out: areas being deleted, and a deleted master that stays on the
    // canvas only for its linked copies (on the next load the first copy leads).
    for (IHD3DAreaUnitBase *unit : mainCanvas->GetUnitItems()) {
        if (unit->DelayDeletedState() == 0 && !unit->DeletedFlag())
            areas.append(AreaOf(*unit));
    }
    return areas;
}

void HD3DManagement::WriteProgramLine(const char *play) const
{
    HLogger::Instance()->log(HLogLevel::Operation,
                             "{{\"objectType\":\"{}\",\"data\":{{\"play\":\"{}\", \"id\":\"{}\", \"name\":\"{}\"}} }}",
                             "program", play, programId.toStdString(), programName.toStdString());
}

void HD3DManagement::TakeCanvasInto(HD3DProgram &record) const
{
    record.SetAreas(WithUnmadeAreas(CanvasAreas(), unmadeAreas));
    record.SetScale(scale);
}

QString HD3DManagement::CanvasProgramText() const
{
    HD3DProgram shown(program);
    if (mainCanvas)
        TakeCanvasInto(shown);
    return shown.Serialize();
}

bool HD3DManagement::SaveProgram(QString filePath)
{
    // While an edit holds a program load the canvas still shows the program it
    // began on: saved under another program's file, its areas would replace that one's.
    if (heldLoad && !filePath.isEmpty() && filePath != programPath) {
        HLogger::Instance()->log(HLogLevel::Error, "SaveProgram(QString filePath = {}) refused: the canvas shows {}",
                                 LogPath(filePath), LogPath(programPath));
        return false;
    }
    if (!filePath.isEmpty())
        programPath = filePath;
    // Only a screenshot of this attempt may go when the save fails: the one named
    // before may belong to another program whose file stays.
    QString writtenScreenshot;
    const QString previousScreenshot = program.GetScreenshotFile();
    bool pictureOwed = false;
    if (mainCanvas) {
        TakeCanvasInto(program);
        const QString screenshot = programPath + ".png";
        const bool existed = QFile::exists(screenshot);
        // While the plan's areas still come in, a picture would show them dimmed
        // or missing: the plan keeps its earlier picture, or has this moment's
        // meanwhile, until they stand. An area that never shows (its file
        // missing) leaves the earlier picture only until the plan is edited.
        if (CanvasChanged())
            planPicture.PlanEdited();
        pictureOwed = !planPicture.Stands(*mainCanvas);
        const bool keepEarlier = pictureOwed && existed;
        if (keepEarlier || TakePicture(programPath) || pictureOwed)
            program.SetScreenshotFile(screenshot);
        if (!existed && QFile::exists(screenshot))
            writtenScreenshot = screenshot;
    }
    QString unreadableKeptAs;
    unreadableLeftAt.clear();
    const bool keptAside = HD3DProgram::MoveUnreadableAside(programPath, &unreadableKeptAs);
    if (keptAside && program.Save(programPath)) {
        if (!unreadableKeptAs.isEmpty())
            HLogger::Instance()->log(HLogLevel::Info, "SaveProgram(QString filePath = {}) kept the unreadable file as {}",
                                     LogPath(programPath), LogPath(unreadableKeptAs));
        HLogger::Instance()->log(HLogLevel::Info, "SaveProgram(QString filePath = {}) succeed", LogPath(programPath));
        if (mainCanvas) {
            for (IHD3DAreaUnitBase *unit : mainCanvas->GetUnitItems())
                unit->AreaChanged(false);
        }
        modified = false;
        if (pictureOwed)
            planPicture.Owe(programPath);
        else
            planPicture.Settle();
        return true;
    }
    if (!unreadableKeptAs.isEmpty() && !QFile::exists(programPath) && !QFile::rename(unreadableKeptAs, programPath)) {
        HLogger::Instance()->log(HLogLevel::Error,
                                 "SaveProgram(QString filePath = {}) could not put the unreadable file back; it stays as {}",
                                 LogPath(programPath), LogPath(unreadableKeptAs));
        unreadableLeftAt = unreadableKeptAs;
    }
    if (!keptAside)
        HLogger::Instance()->log(HLogLevel::Error,
                                 "SaveProgram(QString filePath = {}) refused: the file holds no program and cannot be "
                                 "kept beside",
                                 LogPath(programPath));
    else if (!programPath.isEmpty())
        HLogger::Instance()->log(HLogLevel::Error, "SaveProgram(QString filePath = {}) failed .", LogPath(programPath));
    if (!writtenScreenshot.isEmpty())
        QFile::remove(writtenScreenshot);
    program.SetScreenshotFile(previousScreenshot);
    return false;
}

bool HD3DManagement::CanvasChanged() const
{
    const HD3DWindows::UnitList units = mainCanvas->GetUnitItems();
    return modified || std::any_of(units.begin(), units.end(), [](IHD3DAreaUnitBase *unit) { return unit->AreaChanged(); });
}

void HD3DManagement::TakeOwedPicture()
{
    const QString owedFor = planPicture.Owed();
    if (owedFor.isEmpty() || !mainCanvas)
        return;
    // What the canvas shows now is not what was saved: the next save takes its own picture.
    if (owedFor != programPath || CanvasChanged()) {
        planPicture.Settle();
        return;
    }
    if (!planPicture.Stands(*mainCanvas))
        return;
    planPicture.Settle();
    // The plan list shows the picture anew.
    if (TakePicture(owedFor))
        ReportSaveResult(owedFor, true);
}

bool HD3DManagement::TakePicture(const QString &programFile)
{
    if (mainCanvas->SaveScreenshot(programFile + ".png"))
        return true;
    HLogger::Instance()->log(HLogLevel::Info, "Create Screenshot file failed[{}]", LogPath(programFile));
    return false;
}

void HD3DManagement::LoadProgram(QString filePath, QString id, QString name, QString content, bool contentSaved)
{
    if (editsRunning > 0) {
        heldLoad = ProgramLoad{filePath, id, name, content, contentSaved};
        return;
    }
    if (!programId.isEmpty())
        WriteProgramLine("end");
    programPath = filePath;
    programId = id;
    programName = name;
    areaCopied = false;
    propertiesCopied = false;
    if (!programId.isEmpty())
        WriteProgramLine("begin");

    unreadProgramFile.clear();
    const bool fromContent = !content.isEmpty();
    if (fromContent ? program.FromJson(content) : program.Load(filePath)) {
        const char *from = !fromContent ? "" : contentSaved ? " from the content read for it" : " with the content kept for it";
        HLogger::Instance()->log(HLogLevel::Info, "LoadProgram(QString filePath = {}){}", LogPath(filePath), from);
    } else {
        if (QFileInfo(filePath).isFile())
            unreadProgramFile = filePath;
        if (!programId.isEmpty())
            WriteProgramLine("fail");
        program.SetAreas({});
        if (filePath.isEmpty())
            HLogger::Instance()->log(HLogLevel::Info, "LoadProgram(QString filePath) is empty !");
        else
            HLogger::Instance()->log(HLogLevel::Error, "LoadProgram(QString filePath = {})  failed", LogPath(filePath));
    }
    NormalizeLegacyVertices();
    LoadProgramItems();
    // What the canvas shows is not in the file yet.
    if (fromContent && !contentSaved)
        modified = true;
}

QList<HArea> HD3DManagement::UnmadeAreas() const
{
    QList<HArea> areas;
    for (const QPair<int, HArea> &kept : unmadeAreas)
        areas << kept.second;
    return areas;
}

void HD3DManagement::RemoveUnmadeAreas(const QString &filePath)
{
    if (filePath != programPath || unmadeAreas.isEmpty())
        return;
    unmadeAreas.clear();
    modified = true;
    SendEvent(HPlanInfoChanged());
}

void HD3DManagement::PlayAsProgram(QString id, QString name)
{
    if (id.isEmpty())
        return;
    // A renamed plan's play ends under the name it has then.
    if (id == programId) {
        programName = name;
        return;
    }
    if (!programId.isEmpty())
        WriteProgramLine("end");
    programId = id;
    programName = name;
    WriteProgramLine("begin");
}

void HD3DManagement::FollowProgramName(const QString &id, const QString &name)
{
    if (id.isEmpty())
        return;
    if (id == programId)
        programName = name;
    if (heldLoad && heldLoad->id == id)
        heldLoad->name = name;
}

void HD3DManagement::LoadProject(QString filePath, QString settingsPath, int resetMode)
{
    // Read into a fresh record: a key the file lacks takes its default, not the
    // value of the project loaded before, and a new project without a file yet
    // starts without the last one's screens and zoom.
    HD3DProject loaded;
    if (loaded.Load(filePath)) {
        project = loaded;
        NormalizeLegacyVertices();
    } else if (!QFile::exists(filePath)) {
        project = HD3DProject();
        HLogger::Instance()->log(HLogLevel::Info, "LoadProject(QString filePath = {}, QWidget *parent)  not exists !",
                                 LogPath(filePath));
    } else {
        HLogger::Instance()->log(HLogLevel::Error, "LoadProject(QString filePath = {}, QWidget *parent) failed",
                                 LogPath(filePath));
    }
    ReLocationScalBtnWinSlot();
    settings->Load(settingsPath);
    this->settingsPath = settingsPath;
    projectPath = filePath;
    zoomIndex = project.zoomStep;
    ApplyZoomStep(0);
    ResetSimulativeScreen(resetMode, settings->deputyThreadsEnabled, false, true);
    ResetSimulativeArea();
    ApplyPacingSettings();
}

void HD3DManagement::ReloadProject(int resetMode)
{
    if (project.Load(projectPath))
        NormalizeLegacyVertices();
    settings->Load(settingsPath);
    ResetSimulativeScreen(resetMode, settings->deputyThreadsEnabled, false, true);
    ResetSimulativeArea();
    ApplyPacingSettings();
    RefillOrRetireDeputies();
}

void HD3DManagement::ApplySystemSettings(QString settingsPath)
{
    if (!mainCanvas)
        return;
    if (settings->Load(settingsPath))
        this->settingsPath = settingsPath;
    else
        settings->Load(this->settingsPath);

    qint64 fadeNs = 0;
    if (settings->fadeEnabled == 1)
        fadeNs = qint64(settings->fadeTime) * 1000000000;
    if (settings->autoSwitchMode == 1 || settings->autoSwitchMode == 2)
        autoSwitchSuppressed = false;
    ApplyPacingSettings();
    for (IHD3DAreaUnitBase *unit : mainCanvas->GetUnitItems()) {
        IHAreaStateModel state = *unit->GetState();
        state.fadeTime = fadeNs;
        unit->SyncAreaState(&state);
    }
    SyncDeputyItemFrames(-1);
}

void HD3DManagement::ApplyPacingSettings()
{
    freeRun = settings->FreeRun();
    fps = int(settings->frameRate);
}

void HD3DManagement::NormalizeLegacyVertices()
{
    if (!project.unboundScreens.isEmpty())
        return;
    int index = project.zoomStep;
    const float s = ZoomValueAt(index);
    project.zoomStep = index;
    for (HSimulativeScreen &screen : project.screens) {
        if (screen.needsScaling) {
            screen.needsScaling = false;
            Unscale(screen.vertex, s);
        }
    }
    for (HSimulativeArea &area : project.areas) {
        if (area.needsScaling) {
            area.needsScaling = false;
            Unscale(area.vertex, s);
        }
    }
    QList<HArea> areas = program.GetAreas();
    for (HArea &area : areas) {
        if (area.scaleVertices) {
            area.scaleVertices = false;
            Unscale(area.vertex, s);
        }
    }
    program.SetAreas(areas);
}

} // namespace Lumo
