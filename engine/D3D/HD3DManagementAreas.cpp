// Area units made from resource files: program loading, drops, linked copies,
// removal and the drawing order.
#include "HD3DDeputyWindows.h"
#include "HD3DFailureLog.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HD3dWidget.h"
#include "HSimulativeScreenUnit.h"

#include <HD3DDeviceError.h>
#include <HMessageBox.h>
#include <HPlanInfoChanged.h>
#include <HProgramLoad.h>
#include <resources/IHResourceFile.h>

#include <QDebug>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <set>

namespace Lumo {

namespace {

// More consecutive unit failures than this in one program load give it up.
constexpr int kMaxInitFailures = 50;
// Old units fade out while the new program's fade in.
constexpr int kReplacedFadeOutMs = 100;
// A replaced area goes at once, after a fade-out starts.
constexpr int kReplacedAreaDelayMs = 1;

bool IsResourceFile(const QString &path)
{
    // The suffix is matched without regard to case, so "A.LMPR" counts as well. The file's content
    // is not looked at here.
    return path.endsWith(".lmpr", Qt::CaseInsensitive);
}

void MakeBackgroundTransparentForWebsites(IHD3DAreaUnitBase &unit)
{
    if (unit.GetPluginType() == "website")
        unit.UpdateBackColor(DirectX::XMFLOAT4(0.0f, 0.0f, 0.0f, 0.0f));
}

// The look a linked copy or a replacement takes over from the area it follows.
void CopyLook(IHD3DAreaUnitBase &from, IHD3DAreaUnitBase &to)
{
    // Volume, play state and extra data are not part of this; a caller that wants them carried
    // over copies them itself, as Clone does.
    to.SetAreaAttributeModel(from.GetAreaAttributeModel());
    to.KeepAspectRatio(from.KeepAspectRatio());
    to.DisableStretch(from.DisableStretch());
    to.Alignment(from.Alignment());
    to.Dazzle(from.Dazzle());
}

// A master of a linked group keeps its uuid as its own relate uuid.
void EnsureGroupUuid(IHD3DAreaUnitBase &master)
{
    // An existing uuid is kept, because linked copies already on the canvas name their master by
    // it.
    if (master.GetUuid().isEmpty())
        master.SetUuid(QUuid::createUuid().toString());
    master.SetRelateUuid(master.GetUuid());
}

QString ResourceName(IHD3DAreaUnitBase &unit)
{
    IHResourceFile *resource = unit.getIHResourceFile();
    return resource ? resource->name : QString();
}

// Among units of no group, the one showing the same source (or, for a unit that
// shares by resource, the same resource) as unit.
IHD3DAreaUnitBase *SharedProducer(const HD3DWindows::UnitList &units, IHD3DAreaUnitBase &unit)
{
    // The caller must search before unit itself joins the list, otherwise a unit could be found as
    // its own producer.
    for (IHD3DAreaUnitBase *other : units) {
        // A unit with a relate id follows another one. Skipping it keeps links one level deep, so
        // followers point straight at a producer.
        if (other->GetRelateId() != 0)
            continue;
        // A unit that shares by source is compared by source id alone. One that shares by neither
        // source nor resource matches nothing, and the result is null.
        if (unit.SingleSource() ? other->SourceId() == unit.SourceId()
                                : unit.SingleResource() && other->ResourceId() == unit.ResourceId())
            return other;
    }
    return nullptr;
}

} // namespace

int HD3DManagement::FadeMilliseconds() const
{
    // The setting is in seconds, so 0.5 gives 500. With fading off the result is 0, which callers
    // pass on as the fade length.
    return settings->fadeEnabled == 1 ? int(settings->fadeTime * 1000.0f) : 0;
}

// For units that produce their own picture. Units that follow a master are not started here; they
// are served through the master's sync callbacks instead.
void HD3DManagement::StartTextures(IHD3DAreaUnitBase *unit)
{
    // Both signals are connected before the update thread starts, so nothing it triggers early is
    // missed.
    connect(unit, &IHD3DAreaUnitBase::sigClearDeputySreen, this, &HD3DManagement::SetDeputyBlackScreen);
    connect(unit, &IHD3DAreaUnitBase::ResourceFileRewrittenSignal, this, &HD3DManagement::FollowRewrittenResource,
            Qt::UniqueConnection);
    unit->StartUpdateTextrueThread(this, OnSyncTextureSharedHandle, OnSyncTextureSharedData,
                                   OnSyncTextureResourceView);
}

// Makes one unit from its program record without putting it on the canvas. Until LoadProgramItems
// inserts it, the unit belongs to the caller, who must delete it if the load is given up. Null
// means the area could not be made.
IHD3DAreaUnit *HD3DManagement::CreateItem(const HArea &area)
{
    if (!mainCanvas)
        return nullptr;
    const QString path = area.lmprFile;
    if (!QFile::exists(path)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "QFile::exists(filePath = {}) [{}:{}:{}]", LogPath(path));
        return nullptr;
    }
    // A wrong suffix gives null without a log entry, and LoadProgramItems drops such a record,
    // whereas a failed .lmpr record is kept in unmadeAreas.
    if (!IsResourceFile(path))
        return nullptr;
    // The record is const, so the corners are copied to a local whose address can be handed over.
    // With corners given, the point is passed as 0, 0.
    DirectX::XMFLOAT4X4 corners = area.vertex.matrix;
    IHD3DAreaUnit *unit = mainCanvas->CreateAreaUnit(settings, path, 0.0f, 0.0f, FadeMilliseconds(), &corners);
    if (!unit) {
        HLogger::Instance()->log(HLogLevel::Error, "Add lmpr file faill [{}]", LogPath(path));
        return nullptr;
    }
    bool hardwareDecoding = settings->hardwareDecoding;
    unit->SetOpt("HWACCELE", &hardwareDecoding);
    // LoadProgramItems reads this uuid back to find the unit's linked group, so it has to be set
    // before the unit is returned.
    unit->SetRelateUuid(area.relateUuid);
    // An empty id in the record must not overwrite the one the unit already has.
    if (!area.uniqUuid.isEmpty())
        unit->SetUniqUuid(area.uniqUuid);
    const QString resourceName = ResourceName(*unit);
    qDebug() << "[SetAliasName]" << area.aliasName << resourceName;
    unit->SetAliasName(area.aliasName.isEmpty() ? resourceName : area.aliasName);
    unit->SetExtraDataJson(area.jsonData);
    unit->SetAreaAttributeModel(area.areaAttribute);
    unit->Alignment(area.alignment);
    unit->Dazzle(area.dazzle);
    unit->DisableStretch(area.disableStretch ? 1 : 0);
    return unit;
}

// Builds the new units off the canvas first, working out who follows whom, then inserts them,
// starts the producers and removes the old units last. Giving up midway therefore leaves the shown
// areas in place.
void HD3DManagement::LoadProgramItems()
{
    if (!mainCanvas) {
        unmadeAreas.clear();
        modified = false;
        autoSwitchSuppressed = false;
        return;
    }
    const QList<HArea> areas = program.GetAreas();
    // Taken before anything is inserted, so the list holds just the units to be replaced. It also
    // tells later which masters were on the canvas before this load.
    const HD3DWindows::UnitList oldUnits = mainCanvas->GetUnitItems();
    HD3DWindows::UnitList bySource;
    HD3DWindows::UnitList byResource;
    // Old units that produce their own picture are candidates too, so a new area with the same
    // source or resource can follow one instead of starting a second producer.
    for (IHD3DAreaUnitBase *unit : oldUnits) {
        if (unit->GetRelateId() != 0)
            continue;
        if (unit->SingleSource())
            bySource.push_back(unit);
        else if (unit->SingleResource())
            byResource.push_back(unit);
    }

    HD3DMainWindows::AreaUnitList created;
    HD3DMainWindows::AreaUnitList producers;
    std::set<int> masterIds;
    QList<QPair<int, HArea>> unmade;
    for (int index = 0; index < areas.size(); ++index) {
        const HArea &area = areas[index];
        IHD3DAreaUnit *unit = CreateItem(area);
        if (!unit) {
            // The count is kept by the canvas and looked at only after a failure: 50 is still
            // tolerated, 51 ends the load.
            if (mainCanvas->GetUnitInitFailures() > kMaxInitFailures) {
                // These units were never inserted, so they are deleted here. The return comes
                // before unmadeAreas, modified and the canvas units are touched.
                for (IHD3DAreaUnit *made : created)
                    delete made;
                SendEvent(HD3DDeviceError());
                return;
            }
            // Its record may be repaired or brought back (the library deletes no
            // record in use, so a missing one was moved or lost): until then, or
            // until the operator gives the area up, it is kept as read.
            if (IsResourceFile(area.lmprFile))
                unmade.append(qMakePair(index, area));
            continue;
        }
        IHD3DAreaUnitBase *master = nullptr;
        // Sharing by source or resource takes precedence over a linked group. With three new areas
        // of one source and no old producer, the first joins the list as producer and the other
        // two find it there.
        if (unit->SingleSource() || unit->SingleResource()) {
            HD3DWindows::UnitList &group = unit->SingleSource() ? bySource : byResource;
            master = SharedProducer(group, *unit);
            if (!master)
                group.push_back(unit);
        } else if (!unit->GetRelateUuid().isEmpty()) {
            // The first area of a linked group that can be made becomes its master. If A and B
            // both carry relate uuid "u1", A finds no master and takes "u1" as its own uuid; B
            // then matches A. Should A fail to be made, B takes that role.
            for (IHD3DAreaUnit *made : created) {
                if (made->GetRelateId() == 0 && made->GetUuid() == unit->GetRelateUuid()) {
                    master = made;
                    break;
                }
            }
            if (!master)
                unit->SetUuid(unit->GetRelateUuid());
        }
        if (master) {
            unit->SetRelateId(master->GetId());
            // A set, so a master with several followers is synced once further down.
            masterIds.insert(master->GetId());
        } else {
            producers.push_back(unit);
        }
        MakeBackgroundTransparentForWebsites(*unit);
        created.push_back(unit);
    }
    // Replaced only now that the load can no longer be given up. The index beside each record
    // tells its place in the program: if the third of four areas fails, the entry is 2 with that
    // area.
    unmadeAreas = unmade;
    std::vector<int> createdIds;
    for (IHD3DAreaUnit *unit : created)
        createdIds.push_back(unit->GetId());
    planPicture.PlanLoaded(std::move(createdIds));

    // An empty result skips the insertion, but the old units below are still removed, so an empty
    // program clears the canvas.
    if (!created.empty()) {
        mainCanvas->InsertUnits(&created, 0, true);
        SelectItem(0, true);
        for (IHD3DAreaUnit *unit : created)
            emit AddAreaStateSignal(unit->GetId(), unit->GetUniqUuid(), unit->GetLmprFile());
        // Masters are looked up by id after the insertion, since a master may be either an old
        // unit or one just inserted.
        for (int id : masterIds) {
            if (IHD3DAreaUnitBase *master = mainCanvas->GetUnitItem(id)) {
                master->CallbackSyncTextureResourceView();
                if (!master->SharedHandled())
                    master->CallbackSyncTextureSharedData();
                // Applies only to masters that were on the canvas before this load and now have
                // new followers as well.
                if (std::find(oldUnits.begin(), oldUnits.end(), master) != oldUnits.end())
                    master->ShownAgain();
            }
        }
        // Followers are left out: they take their picture from their master and need no update
        // thread of their own.
        for (IHD3DAreaUnit *unit : producers)
            StartTextures(unit);
    }
    // Not marked as modified, because replacing the areas by a load is not an edit. The flags
    // below are reset after these removals.
    for (IHD3DAreaUnitBase *unit : oldUnits)
        RemoveItem(unit->GetId(), kReplacedFadeOutMs, false);
    modified = false;
    autoSwitchSuppressed = false;
}

void HD3DManagement::SyncViewsDirectly(IHD3DAreaUnitBase *master)
{
    // The flag is down just for the length of the callback and is up afterwards whatever it was
    // before. The master must not be null.
    deputiesIdle = false;
    master->CallbackSyncTextureResourceView();
    deputiesIdle = true;
}

void HD3DManagement::SelectItem(int id, bool exclusive)
{
    if (mainCanvas)
        mainCanvas->SelectArea(id, exclusive, true);
}

void HD3DManagement::DropFile(std::shared_ptr<QDropEvent> event)
{
    DropFileEx(event, false);
}

void HD3DManagement::DropFileEx(std::shared_ptr<QDropEvent> event, bool disabledFade)
{
    // A blacked-out canvas refuses the drop only if the setting says so; while visible, the
    // setting has no effect here.
    if (!mainCanvas || (!visible && settings->uneditableWhenBlackScreen))
        return;
    if (mainCanvas->IsGlobalLocked()) {
        emit ProhibitSignal(0);
        return;
    }
    const QMimeData *data = event->mimeData();
    if (!data || !data->hasUrls())
        return;
    // Dividing by the scale turns widget pixels into canvas coordinates: at scale 0.5 a drop at
    // 400, 300 lands at 800, 600.
    const POINTF point{float(event->pos().x()) / scale, float(event->pos().y()) / scale};
    int lastId = 0;
    // Every resource file is added at the same point, so a later file may replace the area an
    // earlier one has just made there.
    for (const QUrl &url : data->urls()) {
        qDebug() << "[urlList]" << url;
        const QString path = url.toLocalFile();
        // A url that is not a local file gives an empty path and is skipped.
        if (path.isEmpty() || !QFile::exists(path))
            continue;
        if (IsResourceFile(path)) {
            lastId = AddItem(path, point, disabledFade);
            if (lastId < 1)
                HLogger::Instance()->log(HLogLevel::Error, "Add file fail[{}].", LogPath(path));
        } else if (path.endsWith(".lmp", Qt::CaseInsensitive)) {
            LoadDroppedProgram(path);
            // A program takes the whole canvas, so urls after it are ignored.
            break;
        }
    }
    if (lastId > 0) {
        SelectItem(lastId, true);
        SendEvent(HPlanInfoChanged());
    }
}

void HD3DManagement::LoadDroppedProgram(const QString &path)
{
    // A file that holds no program takes nothing from the program shown: its
    // areas stay, unchanged, and no later save writes them away.
    HD3DProgram dropped;
    // Loading into a local object is a trial run: LoadProgram is called only once the file has
    // proved readable.
    if (dropped.Load(path)) {
        LoadProgram(path, "", "");
        // The main program says what of it could not be made here, as it does
        // for every plan loaded, and asks whether those areas stay.
        SendEvent(HProgramLoad(QString(), QString(), path));
        return;
    }
    HLogger::Instance()->log(HLogLevel::Error, "DropFileEx: {} holds no program; the canvas stays as it was",
                             LogPath(path));
    // Said once the drop is done, not from inside it.
    QTimer::singleShot(0, this, [this, path] {
        // The path is captured by value because this runs after the function has returned. With
        // this as the timer's context, the message is dropped if the object is destroyed first.
        HMessageBox(canvasWidget ? canvasWidget->window() : nullptr, tr("Prompt"),
                    tr("The dropped plan file could not be read:\n%1\nThe canvas keeps the plan it shows.")
                        .arg(QDir::toNativeSeparators(path)),
                    tr("OK"), "", "")
            .exec();
    });
}

// Adds a resource file at a point, replacing the area found there. Returns the new unit's id, or 0
// when nothing was added.
int HD3DManagement::AddItem(QString filePath, POINTF point, bool disabledFade)
{
    if (!mainCanvas)
        return 0;
    if (!QFile::exists(filePath)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "QFile::exists(filePath = {}) [{}:{}:{}]", LogPath(filePath));
        return 0;
    }
    if (!IsResourceFile(filePath)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "filePath = {} is not \".lmpr\" [{}:{}:{}]", LogPath(filePath));
        return 0;
    }
    const int fade = disabledFade ? 0 : FadeMilliseconds();
    // Taken before the new unit exists, so the search for a shared producer below cannot return
    // the new unit itself.
    const HD3DWindows::UnitList units = mainCanvas->GetUnitItems();

    // The topmost selected area under the point, else the topmost one.
    IHD3DAreaUnitBase *replaced = nullptr;
    int groupId = 0;
    // The list runs from bottom to top, hence the reverse walk. With A (selected), B and C under
    // the point, C on top, C is noted first, B is passed over, and A takes its place and ends the
    // search.
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        IHD3DAreaUnitBase *hit = *it;
        if (hit->GetLocked() || !hit->Operability() || !hit->InVertex(point))
            continue;
        // Read before hit may be switched to its group's master, whose own selection does not
        // count here.
        const bool selected = hit->GetSelected();
        if (!replaced || selected) {
            // Only a linked group is rebuilt; areas that merely share an
            // independent area's producer keep showing their own resource.
            int group = 0;
            // Dropping on a linked copy replaces the group's master, in the master's corners. A
            // hit with id 7 and relate id 3 gives group 3 and unit 3.
            if (!hit->GetRelateUuid().isEmpty()) {
                group = hit->GetRelateId() > 0 ? hit->GetRelateId() : hit->GetId();
                if (hit->GetRelateId() > 0)
                    hit = mainCanvas->GetUnitItem(group);
            }
            // If the master is no longer on the canvas, an earlier hit stays the choice.
            if (hit) {
                replaced = hit;
                groupId = group;
            }
        }
        if (selected)
            break;
    }
    DirectX::XMFLOAT4X4 corners;
    bool cornersFound = false;
    if (replaced) {
        corners = replaced->GetVertex();
        cornersFound = true;
    } else {
        // With nothing to replace, the new unit fills the first simulative area under the point,
        // else the first simulative screen. If neither is there, no corners are passed and the
        // point alone places it.
        for (IHD3DAreaUnit *area : mainCanvas->GetSimulativeAreaUnits()) {
            if (area->InVertex(point)) {
                corners = area->GetVertex();
                cornersFound = true;
                break;
            }
        }
        if (!cornersFound) {
            for (HSimulativeScreenUnit *screen : mainCanvas->GetSimulativeScreenUnits()) {
                if (screen->InVertex(point)) {
                    corners = screen->GetVertex();
                    cornersFound = true;
                    break;
                }
            }
        }
    }

    IHD3DAreaUnit *unit = mainCanvas->CreateAreaUnit(settings, filePath, point.x, point.y, fade,
                                                  cornersFound ? &corners : nullptr);
    if (!unit) {
        HLogger::Instance()->log(HLogLevel::Error, "Add lmpr file faill [{}]", LogPath(filePath));
        return 0;
    }
    // Goes further than CopyLook: the restore attributes and the volume are taken over too.
    if (settings->inheritAreaAttribute && replaced) {
        unit->SetAreaAttributeModel(replaced->GetAreaAttributeModel());
        unit->SetRestoreAreaAttributeModel(replaced->GetAreaRestoreAttributeModel());
        unit->UpdateVolume(replaced->Volume());
        unit->KeepAspectRatio(replaced->KeepAspectRatio());
        unit->DisableStretch(replaced->DisableStretch());
        unit->Alignment(replaced->Alignment());
        unit->Dazzle(replaced->Dazzle());
    }
    if (mainCanvas->IsPaused())
        unit->Play(1);
    MakeBackgroundTransparentForWebsites(*unit);
    bool hardwareDecoding = settings->hardwareDecoding;
    unit->SetOpt("HWACCELE", &hardwareDecoding);
    const int id = unit->GetId();
    unit->SetAliasName(ResourceName(*unit));
    IHD3DAreaUnitBase *master =
        (unit->SingleSource() || unit->SingleResource()) ? SharedProducer(units, *unit) : nullptr;
    if (master) {
        unit->SetRelateId(master->GetId());
        unit->SetAreaPageSize(master->GetAreaTexSize());
    }
    const int replacedId = replaced ? replaced->GetId() : 0;
    HD3DMainWindows::AreaUnitList inserted{unit};
    mainCanvas->InsertUnits(&inserted, replacedId, true);
    modified = true;
    emit AddAreaStateSignal(id, unit->GetUniqUuid(), filePath);
    // The new unit must already be inserted and the old one still present, because
    // RebindRelatedItems looks both up on the canvas. It also refreshes the order itself, so that
    // call is needed only without a group.
    if (replaced) {
        if (groupId > 0)
            RebindRelatedItems(groupId, id);
        else
            UpdatePlayListOrder();
        RemoveItem(replacedId, kReplacedAreaDelayMs, true);
    }
    if (master)
        SyncViewsDirectly(master);
    else
        StartTextures(unit);
    return id;
}

int HD3DManagement::CloneItem(int id, float dx, float dy)
{
    return Clone(id, nullptr, POINTF{dx, dy});
}

int HD3DManagement::CloneItemAt(int id, const DirectX::XMFLOAT4X4 *corners)
{
    return Clone(id, corners, POINTF{0.0f, 0.0f});
}

// Corners given by the caller are used as they are. Without them the copy starts on the source's
// corners, is moved by the offset and takes over the play state.
int HD3DManagement::Clone(int id, const DirectX::XMFLOAT4X4 *at, POINTF offset)
{
    if (!mainCanvas)
        return 0;
    IHD3DAreaUnitBase *source = mainCanvas->GetUnitItem(id);
    if (!source)
        return 0;
    DirectX::XMFLOAT4X4 corners = at ? *at : source->GetVertex();
    const QString file = source->GetLmprFile();
    IHD3DAreaUnit *copy = mainCanvas->CreateAreaUnit(settings, file, 0.0f, 0.0f, 0, &corners);
    if (!copy)
        return 0;
    if (!at)
        copy->AdjustAreaSize(offset, IHD3DAreaUnitBase::Inside, false);
    CopyLook(*source, *copy);
    // What the kind keeps beside its attributes (volume, a playlist's playing time) goes with the copy.
    copy->SetExtraDataJson(source->GetExtraDataJson());
    if (!at)
        copy->Play(source->PlayState());
    MakeBackgroundTransparentForWebsites(*copy);
    // Comes after the source's play state was copied, so a paused canvas has the last word.
    if (mainCanvas->IsPaused())
        copy->Play(1);

    // A copy of a copy joins the original group: cloning unit 9, which follows 4, gives another
    // follower of 4.
    const int masterId = source->GetRelateId() ? source->GetRelateId() : source->GetId();
    IHD3DAreaUnitBase *master = source->GetRelateId() ? mainCanvas->GetUnitItem(masterId) : source;
    // Has to run before the master's uuid is read below, as a unit that was never cloned may not
    // have one yet.
    if (master)
        EnsureGroupUuid(*master);
    copy->SetRelateId(masterId);
    copy->SetRelateUuid(master ? master->GetUuid() : QString());

    HD3DMainWindows::AreaUnitList inserted{copy};
    mainCanvas->InsertUnits(&inserted, -1, true);
    emit AddAreaStateSignal(copy->GetId(), copy->GetUniqUuid(), file);
    SelectItem(copy->GetId(), true);
    SyncViewsDirectly(master ? master : source);
    return copy->GetId();
}

// Rebuilds each follower of the old master from the new master's file, keeping its corners and
// look. Both masters must be on the canvas, otherwise nothing is changed.
bool HD3DManagement::RebindRelatedItems(int oldMasterId, int newMasterId)
{
    if (!mainCanvas)
        return false;
    IHD3DAreaUnitBase *oldMaster = mainCanvas->GetUnitItem(oldMasterId);
    IHD3DAreaUnitBase *newMaster = mainCanvas->GetUnitItem(newMasterId);
    if (!oldMaster || !newMaster)
        return false;
    EnsureGroupUuid(*newMaster);
    const QString file = newMaster->GetLmprFile();
    for (IHD3DAreaUnitBase *old : mainCanvas->GetUnitItems()) {
        if (old->GetRelateId() != oldMasterId)
            continue;
        DirectX::XMFLOAT4X4 corners = old->GetVertex();
        IHD3DAreaUnit *copy = mainCanvas->CreateAreaUnit(settings, file, 0.0f, 0.0f, 0, &corners);
        // A follower whose copy cannot be made stays on the canvas as it is.
        if (!copy)
            continue;
        CopyLook(*old, *copy);
        MakeBackgroundTransparentForWebsites(*copy);
        copy->SetRelateId(newMasterId);
        copy->SetRelateUuid(newMaster->GetUuid());
        HD3DMainWindows::AreaUnitList inserted{copy};
        // The copy is inserted with the old unit's id as reference, so this must happen before
        // that unit is removed.
        mainCanvas->InsertUnits(&inserted, old->GetId(), true);
        RemoveItem(old->GetId(), kReplacedFadeOutMs, true);
        emit AddAreaStateSignal(copy->GetId(), copy->GetUniqUuid(), file);
    }
    UpdatePlayListOrder();
    SyncViewsDirectly(newMaster);
    return false;
}

// The removal signal is sent straight after the request, without waiting for the delay to pass.
void HD3DManagement::RemoveItem(int id, int delayMs, bool markModified)
{
    if (!mainCanvas)
        return;
    mainCanvas->DeleteArea(id, delayMs);
    // The main program learns it too, so that closing asks about the change.
    if (markModified) {
        modified = true;
        SendEvent(HPlanInfoChanged());
    }
    emit RemoveAreaStateSignal(id);
}

// Passes the canvas order, bottom unit first, to the deputy outputs and the play list. Call it
// after insertions that change the order.
void HD3DManagement::UpdatePlayListOrder()
{
    if (!mainCanvas)
        return;
    std::vector<int> ids;
    for (IHD3DAreaUnitBase *unit : mainCanvas->GetUnitItems())
        ids.push_back(unit->GetId());
    for (const DeputyOutput &output : CopyDeputies())
        output->ReorderUnits(ids);
    emit UpdatePlayListItemIndexSignal(std::make_shared<QList<int>>(ids.begin(), ids.end()));
}

} // namespace Lumo
