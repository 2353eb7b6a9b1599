// Editing commands of context menus, shortcuts and double clicks, and the two
// clipboards: areas (cut, copy, paste as linked copies) and area properties.
#include "HD3DMainScrollArea.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HLogger.h"

#include <HMessageBox.h>
#include <HNewPlanCreated.h>
#include <HResourceEdit.h>
#include <HResourceInfoRefresh.h>
#include <HResourceLocate.h>
#include <HResourceRefresh.h>
#include <HResourceReload.h>
#include <areapanels/HAreaCommand.h>
#include <resources/IHResourceFile.h>

#include <QFile>
#include <QKeyEvent>
#include <wingdi.h>

namespace Lumo {

namespace {

namespace Cmd = HAreaCommand;


// These arrive as text in extData when properties are copied. Text that is no number reads as 0
// and therefore copies everything.
enum PropertiesMode { AllProperties = 0, BasicProperties = 1, ColourProperties = 2 };

// Alignment values keep the horizontal choice in bits 0-1 and the vertical in 2-3.
constexpr int kHorizontalBits = 3;
constexpr int kVerticalBits = 12;

// The clip size a resource file records; (0, 0) when it cannot be read.
QSize RecordedClipSize(const QString &path)
{
    // Existence is tested before loading, and SyncBaseData runs before the clip rectangle is read
    // from the record.
    IHResourceFile record;
    if (!QFile::exists(path) || !record.Load(path))
        return QSize(0, 0);
    record.SyncBaseData();
    return QSize(record.data.clipRectW, record.data.clipRectH);
}

// A side counts only when both sizes are known: 1920 against 1280 differs, but 0 against 1280 does
// not. A record that could not be read thus never looks like a change of size.
bool SidesDiffer(int before, int after)
{
    return before > 0 && after > 0 && before != after;
}

int Toggled(int flag)
{
    return flag == 1 ? 0 : 1;
}

// Values above 3 replace the vertical bits, others the horizontal ones, and the other pair is
// kept. With current 5 (0101), value 8 gives 1 | 8 = 9, while value 2 gives 4 | 2 = 6.
int AlignedValue(int current, int value)
{
    if (value > 3)
        return (current & kHorizontalBits) | (value & kVerticalBits);
    return (current & kVerticalBits) | (value & kHorizontalBits);
}

// -1 flips the border on or off; another strength keeps the current on/off sign.
int DazzleValue(int current, int value)
{
    if (value == -1)
        return -current;
    // From -3, a new strength of 5 becomes -5 and the border stays in its present state; passing
    // -1 instead turns -3 into 3.
    return current < 0 ? -value : value;
}

// The area a clipboard uuid names. A cut master whose linked copies remain
// stays on the canvas flagged as deleted; it is no longer there to paste.
IHD3DAreaUnitBase *PastableArea(HD3DWindows &canvas, const QString &uniqId)
{
    IHD3DAreaUnitBase *area = canvas.GetUnitItemByUuid(uniqId);
    return area && area->Operability() ? area : nullptr;
}

} // namespace

// The whole command, any dialog included, runs inside EditCanvas, so single commands need not mark
// the program as changed themselves.
void HD3DManagement::ContextMenuItem(int id, int cmdType, QString extData, QString uniqId)
{
    if (!mainCanvas)
        return;
    EditCanvas([&] { RunContextCommand(id, cmdType, extData, uniqId); });
}

void HD3DManagement::RunContextCommand(int id, int cmdType, const QString &extData, const QString &uniqId)
{
    // Resetting the zoom is the one command that passes the global lock. The others are dropped
    // here, with a signal carrying the id, before anything is looked up.
    if (cmdType != Cmd::ResetZoom && mainCanvas->IsGlobalLocked()) {
        emit ProhibitSignal(id);
        return;
    }
    // The area may be null, as for shortcuts, which pass id -1. Commands in this first switch
    // either do without it or test it themselves; what falls through to the second switch needs
    // it.
    IHD3DAreaUnitBase *area = mainCanvas->GetUnitItem(id);
    switch (cmdType) {
    case Cmd::RequestSave:
        SaveAs();
        return;
    case Cmd::DeleteAll:
        RemoveAllAreas();
        return;
    case Cmd::LayerToTop:
    case Cmd::LayerToBottom: {
        const int count = int(mainCanvas->GetUnitItems().size());
        // With 5 units the step is 5 or -5, more than the 4 places a unit could have to travel, so
        // it reaches the end from any position.
        MoveArea(id, cmdType == Cmd::LayerToTop ? count : -count);
        return;
    }
    case Cmd::LayerUp:
    case Cmd::LayerDown:
        MoveArea(id, cmdType == Cmd::LayerUp ? 1 : -1);
        return;
    case Cmd::DeleteArea:
        RemoveUnlockedArea(id);
        return;
    case Cmd::LockArea:
        if (area)
            UpdateLock(id, !area->GetLocked());
        return;
    case Cmd::EditArea:
        if (area)
            EditArea(area);
        return;
    case Cmd::CursorConfinement:
        FlipCursorConfinement();
        return;
    case Cmd::BackToOrigin:
        if (scrollArea)
            scrollArea->ScrollToOrigin();
        return;
    case Cmd::ResetRotation:
        ResetItemRotation(id);
        return;
    case Cmd::ResetScale:
        ResetItemSize(id);
        return;
    case Cmd::ResetZoom:
        BuildZoomTable();
        ApplyZoomStep(0);
        return;
    case Cmd::CutArea:
    case Cmd::CloneArea:
        // Cut and copy name the area by uuid, not id, which is why a shortcut can send them with
        // id -1.
        CopyArea(uniqId, cmdType == Cmd::CutArea);
        return;
    case Cmd::PasteArea:
        PasteArea(extData, uniqId);
        return;
    case Cmd::NewPlan:
        SendEvent(HNewPlanCreated());
        return;
    case Cmd::CopyProperties:
        clipboardProgram = programPath;
        if (area) {
            propertiesCopied = true;
            // The mode is remembered with the values, because pasting has to apply the same group
            // of attributes that was copied.
            copiedPropertiesMode = extData.toInt();
            CopyAreaProperties(copiedPropertiesMode, area->GetState());
        }
        return;
    default:
        break;
    }

    // The commands below change one area and hand its new look to the outputs.
    if (!area)
        return;
    switch (cmdType) {
    case Cmd::KeepRatio:
        // Called without an argument these accessors read the value, with one they set it; the
        // same holds for stretch, alignment and border below.
        area->KeepAspectRatio(Toggled(area->KeepAspectRatio()));
        break;
    case Cmd::DisableStretch:
        area->DisableStretch(Toggled(area->DisableStretch()));
        break;
    case Cmd::AlignArea:
        area->Alignment(AlignedValue(area->Alignment(), extData.toInt()));
        break;
    case Cmd::ColourfulBorder:
        area->Dazzle(DazzleValue(area->Dazzle(), extData.toInt()));
        break;
    case Cmd::LocateResource:
        SendEvent(HResourceLocate(area->GetLmprFile()));
        // Returns instead of breaking: locating a resource changes nothing the outputs would have
        // to be shown.
        return;
    case Cmd::ReloadArea:
        ReloadResourceAreas(area->ResourceId(), false);
        break;
    case Cmd::PasteProperties:
        // Needs properties copied while this program was the current one; otherwise the area and
        // the outputs stay as they are.
        if (!ClipboardInCurrentProgram() || !propertiesCopied)
            return;
        ApplyCopiedProperties(area);
        break;
    default:
        return;
    }
    SyncDeputyItemFrames(id);
}

// Takes the menu's route, so a double click obeys the global lock and is compared for changes like
// any other edit.
void HD3DManagement::DoubleClickSlot(int id)
{
    ContextMenuItem(id, Cmd::EditArea, "", QString());
}

// Id 0 is a filler, since this command uses no area. Under a global lock it is refused like the
// rest and ProhibitSignal carries that 0.
void HD3DManagement::BackToOriginSlot()
{
    ContextMenuItem(0, Cmd::BackToOrigin, "", QString());
}

void HD3DManagement::ResetScalValueChangeSlot()
{
    ContextMenuItem(0, Cmd::ResetZoom, "", QString());
}

// Blocks in a nested event loop until answered, so callers must look up their areas again
// afterwards. Only a result of 1 counts as consent.
bool HD3DManagement::ConfirmDeletion()
{
    if (!settings->promptForDeletion)
        return true;
    HMessageBox box(nullptr, tr("Prompt"), tr("Are you sure to delete it?"), tr("Yes"), tr("No"), "");
    return box.exec() == 1;
}

void HD3DManagement::RemoveAllAreas()
{
    if (mainCanvas->GetUnitItems().empty() || !ConfirmDeletion())
        return;
    // The prompt ran an event loop: areas may have left meanwhile (a fade-out
    // ended, a program was loaded), so the list is read again.
    const HD3DWindows::UnitList units = mainCanvas->GetUnitItems();
    const bool anyLocked =
        std::any_of(units.begin(), units.end(), [](IHD3DAreaUnitBase *unit) { return unit->GetLocked(); });
    if (!anyLocked) {
        // With nothing locked, a single call with id -1 stands for all areas.
        if (!units.empty())
            RemoveItem(-1, 0, true);
        return;
    }
    // Ids are gathered before anything is removed, so the removals do not disturb the list being
    // walked. With areas 1, 2 and 3 and only 2 locked, 1 and 3 go. Units already flagged as
    // deleted are passed over.
    std::vector<int> unlocked;
    for (IHD3DAreaUnitBase *unit : units) {
        if (unit->Operability() && !unit->GetLocked())
            unlocked.push_back(unit->GetId());
    }
    for (int id : unlocked)
        RemoveItem(id, 0, true);
}

void HD3DManagement::RemoveUnlockedArea(int id)
{
    if (!ConfirmDeletion())
        return;
    // The prompt ran an event loop: the area may have gone meanwhile.
    IHD3DAreaUnitBase *area = mainCanvas->GetUnitItem(id);
    // The lock is read after the prompt, so an area that was locked while the question stood open
    // is kept.
    if (area && !area->GetLocked())
        RemoveItem(id, 0, true);
}

void HD3DManagement::MoveArea(int id, int delta)
{
    // The play list is reordered only if the canvas reports that the unit really moved.
    if (mainCanvas->MoveUnitOrder(id, delta))
        UpdatePlayListOrder();
}

void HD3DManagement::FlipCursorConfinement()
{
    cursorConfined = !cursorConfined;
    cursorConfinedChanged = true;
    // The wish is stored even without outputs, but the pointer is then left free. ClipCursor with
    // null lifts any confinement set earlier.
    if (!cursorConfined || CopyDeputies().empty()) {
        ClipCursor(nullptr);
        return;
    }
    HDC screen = GetDC(nullptr);
    // DESKTOPHORZRES and DESKTOPVERTRES give the primary screen in physical pixels, regardless of
    // display scaling. Its top left corner is the origin, so the rectangle keeps the pointer off
    // the other monitors.
    const RECT desktop{0, 0, GetDeviceCaps(screen, DESKTOPHORZRES), GetDeviceCaps(screen, DESKTOPVERTRES)};
    ReleaseDC(nullptr, screen);
    ClipCursor(&desktop);
}

// Only the uuid is noted; a cut area stays on the canvas until it is pasted. One of the two uuids
// is always cleared, and an empty copiedUniqUuid is how pasting recognises a cut. The look of the
// area is taken at paste time, not now.
void HD3DManagement::CopyArea(QString uniqId, bool cut)
{
    clipboardProgram = programPath;
    areaCopied = true;
    cutUniqUuid = cut ? uniqId : QString();
    copiedUniqUuid = cut ? QString() : uniqId;
}

void HD3DManagement::PasteArea(QString extData, QString uniqId)
{
    if (!ClipboardInCurrentProgram() || !areaCopied)
        return;
    // A uuid names an area to be replaced by the paste; without one the copy is placed at the
    // pointer.
    if (!uniqId.isEmpty()) {
        PasteAreaOnto(uniqId);
        return;
    }
    const QString sourceUuid = copiedUniqUuid.isEmpty() ? cutUniqUuid : copiedUniqUuid;
    IHD3DAreaUnitBase *source = PastableArea(*mainCanvas, sourceUuid);
    if (!source)
        return;
    // A shortcut pastes where the pointer last pressed, a menu where it opened.
    const POINTF target = extData.startsWith("shortcutKey") ? mainCanvas->GetPressPoint()
                                                            : mainCanvas->GetRightPressPoint();
    // The first corner is moved onto the pointer: with the corner at (120, 80) and the pointer at
    // (500, 300), the copy is shifted by (380, 220). Corners and id are taken out first, so the
    // source pointer is not needed once the canvas changes.
    const DirectX::XMFLOAT4X4 corners = source->GetVertex();
    const int sourceId = source->GetId();
    CloneItem(sourceId, target.x - corners._11, target.y - corners._12);
    // A cut removes its source only after the copy was made from it. The uuid stays on the
    // clipboard, so pasting again looks it up anew and stops if the area is no longer pastable.
    if (copiedUniqUuid.isEmpty())
        RemoveItem(sourceId, 0, true);
}

void HD3DManagement::PasteAreaOnto(QString uniqId)
{
    // An area pasted onto itself would be cloned and then removed, so nothing is done.
    if (uniqId == copiedUniqUuid || uniqId == cutUniqUuid)
        return;
    const bool cut = copiedUniqUuid.isEmpty();
    IHD3DAreaUnitBase *target = PastableArea(*mainCanvas, uniqId);
    IHD3DAreaUnitBase *source = PastableArea(*mainCanvas, cut ? cutUniqUuid : copiedUniqUuid);
    if (!target || !source)
        return;
    const int sourceId = source->GetId();
    const int targetId = target->GetId();
    // Pasting into the group the source belongs to would only duplicate it.
    const bool sameGroup = target->GetRelateId() == sourceId
        || (source->GetRelateId() > 0 && source->GetRelateId() == target->GetRelateId());
    // A linked copy carries its master's id as its relate id. With master 4 and copies 9 and 12,
    // pasting 4 onto 9 or 9 onto 12 counts as one group. The target then stays, and a cut merely
    // removes the source.
    if (sameGroup) {
        if (cut)
            RemoveItem(sourceId, 0, true);
        return;
    }
    // The clone takes over the target's corners and so its place and size. Both removals come
    // after cloning, because the corners and the source are needed until then.
    const DirectX::XMFLOAT4X4 corners = target->GetVertex();
    CloneItemAt(sourceId, &corners);
    if (cut)
        RemoveItem(sourceId, 0, true);
    RemoveItem(targetId, 0, true);
}

void HD3DManagement::CopyAreaProperties(int mode, IHAreaStateModel *state)
{
    // Starting from an empty state keeps values of an earlier copy from surviving when only one
    // group of attributes is copied now.
    copiedProperties = IHAreaStateModel();
    if (mode == AllProperties || mode == BasicProperties)
        copiedProperties.CopyBasicAttr(*state);
    if (mode == AllProperties || mode == ColourProperties)
        copiedProperties.CopyColorAttr(*state);
}

void HD3DManagement::ApplyCopiedProperties(IHD3DAreaUnitBase *area)
{
    // The mode is the one stored at copy time; a value outside the three known ones changes
    // nothing.
    switch (copiedPropertiesMode) {
    case AllProperties:
        area->SetAllAttr(copiedProperties);
        break;
    case BasicProperties:
        area->SetBasicAttr(copiedProperties);
        break;
    case ColourProperties:
        area->SetColorAttr(copiedProperties);
        break;
    default:
        break;
    }
}

void HD3DManagement::EditArea(IHD3DAreaUnitBase *area)
{
    // Id and path are copied out before editing starts, so nothing after the edit relies on the
    // area still existing. The old clip size must also be read now, since the edit may rewrite the
    // file.
    const QString resourceId = area->ResourceId();
    const QString path = area->GetLmprFile();
    const QSize before = RecordedClipSize(path);
    const int result = EditResourceArea(resourceId);
    if (result == 1) {
        const QSize after = RecordedClipSize(path);
        // Going from 1920x1080 to 1920x800 asks for a reload; an unchanged or unreadable size asks
        // only for a refresh. Results other than 1, 0 and -1 send nothing.
        if (SidesDiffer(before.width(), after.width()) || SidesDiffer(before.height(), after.height()))
            SendEvent(HResourceReload(resourceId, path));
        else
            SendEvent(HResourceRefresh(resourceId, path, QString()));
    } else if (result == 0) {
        SendEvent(HResourceEdit(resourceId, path));
    } else if (result == -1) {
        SendEvent(HResourceInfoRefresh(resourceId));
    }
}

void HD3DManagement::FollowRewrittenResource(const QString &resourceId)
{
    SendEvent(HResourceInfoRefresh(resourceId));
}

// A snapshot for the menu: the two copied flags alone do not allow a paste, the clipboard must
// also stem from the current program.
MouseRightMenuHandleState HD3DManagement::GetClipboardState() const
{
    MouseRightMenuHandleState state;
    state.sourceInCurrentPlan = ClipboardInCurrentProgram();
    state.propertiesCopied = propertiesCopied;
    state.areaCopied = areaCopied;
    return state;
}

void HD3DManagement::ResetItemSize(int id)
{
    if (!mainCanvas)
        return;
    for (IHD3DAreaUnitBase *unit : mainCanvas->GetUnitItems()) {
        // Id -1 addresses every unit; an id not on the canvas matches none and does nothing.
        if (id == -1 || unit->GetId() == id)
            unit->ResetAreaSize();
    }
}

void HD3DManagement::ResetItemRotation(int id)
{
    if (!mainCanvas)
        return;
    for (IHD3DAreaUnitBase *unit : mainCanvas->GetUnitItems()) {
        if (id == -1 || unit->GetId() == id)
            unit->ResetAreaRotation();
    }
}

// Needs a canvas, which HandleShortcutKey has checked. One selected area goes to the clipboard;
// several empty it, so that a later paste does not bring back an older area; none leaves it
// untouched.
void HD3DManagement::CopySelected(int cmdType)
{
    const std::vector<QString> selected = mainCanvas->GetSelectedUnitUuids();
    if (selected.size() == 1)
        ContextMenuItem(-1, cmdType, QString(), selected.front());
    else if (selected.size() > 1)
        areaCopied = false;
}

void HD3DManagement::HandleShortcutKey(QString key)
{
    HLogger::Instance()->log(HLogLevel::Debug, "shortcutKey: {}", key.toStdString());
    if (!mainCanvas)
        return;
    // Wrapped as a whole because deleting the selection and the space key do not pass through
    // ContextMenuItem, yet may change the areas too.
    EditCanvas([&] { RunShortcutKey(key); });
}

void HD3DManagement::RunShortcutKey(const QString &key)
{
    if (key == "Ctrl+X") {
        CopySelected(Cmd::CutArea);
    } else if (key == "Ctrl+C") {
        CopySelected(Cmd::CloneArea);
    } else if (key == "Ctrl+V") {
        if (!ClipboardInCurrentProgram())
            return;
        // With nothing selected the paste lands at the last press point, with one area selected it
        // replaces that area, and with several it does nothing.
        const std::vector<QString> selected = mainCanvas->GetSelectedUnitUuids();
        if (selected.empty())
            ContextMenuItem(-1, Cmd::PasteArea, "shortcutKey", "");
        else if (selected.size() == 1)
            ContextMenuItem(-1, Cmd::PasteArea, QString(), selected.front());
    } else if (key == "Del" || key == "Space") {
        // These keys bypass RunContextCommand and its lock test, so the global lock is checked
        // here.
        if (mainCanvas->IsGlobalLocked())
            emit ProhibitSignal(0);
        else if (key == "Del")
            mainCanvas->DeleteSelected();
        else
            KeyPress(std::make_shared<QKeyEvent>(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
    } else if (key == "Ctrl++") {
        // Zooming asks for no lock here, just as resetting the zoom is allowed under one.
        ScalValueChangeSlot(1);
    } else if (key == "Ctrl+-") {
        ScalValueChangeSlot(-1);
    }
}

} // namespace Lumo
