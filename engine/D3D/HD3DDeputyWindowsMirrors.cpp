// The mirror list of a deputy output: insertion with the canvas units'
// connections, corner following with sub-screen membership, and the texture
// hand-overs from the units' threads.
#include "HD3DDeputyWindows.h"

#include "HD3DDeputyWindowsSub.h"
#include "area/HD3DDeputyAreaUnit.h"
#include "area/IHD3DAreaUnit.h"

#include <QMetaObject>

#include <algorithm>
#include <set>

using namespace DirectX;

namespace Lumo {

namespace {

// Added to x and y of a sub-screen's corners before mirrors are tested against them, so a corner
// at (0, 0) is compared as (300, 300).
constexpr float kCanvasMargin = 300.0f;

// Each row of the matrix is one corner, with x and y in its first two elements. The shift is made
// on a copy, so the record keeps its own coordinates: a row starting 100, 50 comes back starting
// 400, 350.
XMFLOAT4X4 CanvasCorners(const HSimulativeSubScreen &record)
{
    XMFLOAT4X4 corners = record.vertex.matrix;
    for (auto &row : corners.m) {
        row[0] += kCanvasMargin;
        row[1] += kCanvasMargin;
    }
    return corners;
}

} // namespace

// Posts apply to the relay's thread with a copy of value, so the sender's data may change or go as
// soon as this returns. The mirror is captured weakly, which keeps a waiting call from prolonging
// its life.
template<typename Value, typename Apply>
void HD3DDeputyWindows::QueueForMirror(const std::weak_ptr<HandOverRelay> &relay,
                                       const std::weak_ptr<HD3DDeputyAreaUnit> &mirror, Value value, Apply apply)
{
    // Held while the call is posted; a relay the output let go of gets none.
    const std::shared_ptr<HandOverRelay> target = relay.lock();
    if (!target)
        return;
    HandOverRelay *receiver = target.get();
    // Qt discards calls still queued for a destroyed QObject, which is why the lambda can carry
    // the receiver as a raw pointer.
    QMetaObject::invokeMethod(
        receiver,
        [receiver, mirror, value, apply]() mutable {
            // The lock keeps the mirror alive until apply returns; the output pointer is looked at
            // only now because it can be cleared while the call waits.
            const std::shared_ptr<HD3DDeputyAreaUnit> held = mirror.lock();
            if (receiver->output && held)
                apply(*receiver->output, held, value);
        },
        Qt::QueuedConnection);
}

void HD3DDeputyWindows::InsertUnitItemsSlot(std::shared_ptr<std::vector<IHD3DAreaUnit *>> itemAreas, int offsetId,
                                            bool after)
{
    if (itemAreas)
        InsertUnitItems(*itemAreas, offsetId, after);
}

// Works in a fixed order: build and connect the mirrors, list them, place them in sub-screens,
// then ask for textures. The later steps look mirrors up in the deputy's list, so they cannot move
// ahead of AddUnits.
void HD3DDeputyWindows::InsertUnitItems(std::vector<IHD3DAreaUnit *> canvasUnits, int offsetId, bool after)
{
    MirrorList made;
    std::vector<XMFLOAT4X4> madeCorners;
    std::set<int> relatedIds;
    std::vector<IHD3DAreaUnit *> resend;
    for (IHD3DAreaUnit *unit : canvasUnits) {
        const Mirror mirror = CreateDeputyAreaUnit(unit->GetId(), unit->GetSourceFileSize());
        // A unit that gets no mirror is left out altogether, with no connections and no entry in
        // either list.
        if (!mirror)
            continue;
        mirror->SetAreaTexSize(unit->GetAreaTexSize());
        mirror->SetAreaTexPageSize(unit->GetAreaTexPageSize());
        mirror->SetAreaPageSize(unit->GetAreaPageSize());
        // Below 1 a unit shows textures of its own.
        const int relateId = std::max(unit->GetRelateId(), 0);
        // Related ids of -1 and 0 are both stored as 0, while 7 stays 7.
        mirror->SetRelateId(relateId);
        mirror->SetSpecifiedBgColor(unit->GetSpecifiedBgColor());
        if (unit->GetSpecifiedBgColor())
            mirror->UpdateBackColor(XMFLOAT4(1.0f, 1.0f, 1.0f, 1.0f));
        // Only a mirror with textures of its own gets the callback; through it, its views reach
        // the mirrors whose related id names it.
        if (relateId == 0) {
            mirror->InitCallbackProc(this, &HD3DDeputyWindows::SyncTextureResourceViewCallback);
            if (unit->SharedHandled()) {
                const SIZE size = unit->GetTextureSize();
                mirror->SyncTextureShareds(unit->GetSharedTextureHandleds(), int(size.cx), int(size.cy),
                                           unit->GetSourceFileSize(), 0, 0);
            } else {
                // There is nothing to share yet, so the unit is asked to send its textures once
                // the new mirrors can be found by id.
                resend.push_back(unit);
            }
        } else {
            // A set, so three units related to id 7 lead to one request to mirror 7.
            relatedIds.insert(relateId);
        }
        CBItemFrame block = unit->BlockCopy();
        mirror->SyncCBItemFrame(&block);
        mirror->DeletedFlagSlot(unit->DeletedFlag());
        XMFLOAT4X4 corners = unit->GetVertex();
        mirror->UpdateAreaSize(&corners);
        // made and madeCorners grow together; the loop after AddUnits pairs them by index.
        made.push_back(mirror);
        madeCorners.push_back(corners);

        connect(unit, &IHD3DAreaUnitBase::DeletedFlagSignal, mirror.get(), &HD3DDeputyAreaUnit::DeletedFlagSlot,
                Qt::QueuedConnection);
        // The block and the corners are copied when they are sent (the block is
        // sent under its unit's lock while the render thread goes on writing it)
        // and go through this output's relay; the mirror is held weakly: a change
        // that arrives after the output, its unit or the mirror has gone does
        // nothing. The connections go with the mirror.
        const std::weak_ptr<HD3DDeputyAreaUnit> weakMirror = mirror;
        const std::weak_ptr<HandOverRelay> relay = handOverRelay;
        // The direct connection makes the lambda run inside the emit, while the pointer is still
        // good to copy from. A queued one would carry only the pointer.
        connect(
            unit, &IHD3DAreaUnitBase::CBItemFrameChangedSignal, mirror.get(),
            [relay, weakMirror](CBItemFrame *block) {
                if (block)
                    QueueForMirror(relay, weakMirror, *block, [](HD3DDeputyWindows &, const Mirror &held,
                                                                 CBItemFrame &copy) { held->CBItemFrameChangedSlot(&copy); });
            },
            Qt::DirectConnection);
        // Corners go through FollowCorners and not straight to the mirror, because a move can also
        // change which sub-screens show it.
        connect(
            unit, &IHD3DAreaUnitBase::AreaSizeChangedSignal, mirror.get(),
            [relay, weakMirror](XMFLOAT4X4 *area) {
                if (area)
                    QueueForMirror(relay, weakMirror, *area,
                                   [](HD3DDeputyWindows &output, const Mirror &held, XMFLOAT4X4 &corners) {
                                       output.FollowCorners(held, corners);
                                   });
            },
            Qt::DirectConnection);
    }
    AddUnits(made, offsetId, after);
    // Listed first, so that sub-screens take the new mirrors in the deputy's order.
    for (std::size_t i = 0; i < made.size(); ++i)
        FollowCorners(made[i], madeCorners[i]);
    // The source may belong to this same batch, so it is searched for only after listing. A source
    // that is not found is passed over.
    for (int relateId : relatedIds) {
        if (const Mirror source = FindDeputyAreaUnit(relateId))
            source->CallbackSyncTextureResourceView();
    }
    for (IHD3DAreaUnit *unit : resend) {
        unit->CallbackSyncTextureResourceView();
        unit->CallbackSyncTextureSharedData();
    }
}

// The raw pointer is only compared with the listed mirrors and never followed, so one that is no
// longer listed is ignored.
void HD3DDeputyWindows::AreaSizeChangedSlot(HD3DDeputyAreaUnit *item, XMFLOAT4X4 *area)
{
    if (!item || !area)
        return;
    const MirrorList listed = GetUnitItems();
    const auto found = std::find_if(listed.begin(), listed.end(),
                                    [item](const Mirror &mirror) { return mirror.get() == item; });
    if (found != listed.end())
        FollowCorners(*found, *area);
}

// False for an unknown id, null corners or a mirror that has left the list.
bool HD3DDeputyWindows::UpdateUnitArea(int id, XMFLOAT4X4 *corners)
{
    const Mirror mirror = FindDeputyAreaUnit(id);
    return mirror && corners && FollowCorners(mirror, *corners);
}

bool HD3DDeputyWindows::FollowCorners(const Mirror &mirror, XMFLOAT4X4 corners)
{
    const MirrorList listed = GetUnitItems();
    // A queued change can arrive after the mirror left the list while something still holds it.
    // Without this test a sub-screen would be given a plain pointer to a mirror the deputy no
    // longer lists.
    if (std::find(listed.begin(), listed.end(), mirror) == listed.end())
        return false;
    mirror->UpdateAreaSize(&corners);
    subScreenLock.LockRun([&] {
        std::vector<int> order;
        for (const auto &subScreen : subScreens) {
            if (!mirror->IntersectVertex(CanvasCorners(subScreen->GetRecord()))) {
                subScreen->RemoveUnit(mirror.get());
                continue;
            }
            // A mirror that was already a member keeps its place, so no reordering is needed.
            if (!subScreen->AddUnit(mirror.get()))
                continue;
            // The id order is built at the first new membership and reused for the other
            // sub-screens. With deputy order 5, 7, 9 and a sub-screen holding 5, 9, adding 7 gives
            // 5, 9, 7, and ReorderUnits turns that into 5, 7, 9.
            if (order.empty()) {
                for (const Mirror &each : GetUnitItems())
                    order.push_back(each->GetId());
            }
            subScreen->ReorderUnits(order);
        }
    });
    mirror->Visible(true);
    return true;
}

void HD3DDeputyWindows::SyncCBItemFrame(int id, CBItemFrame *block)
{
    if (const Mirror mirror = FindDeputyAreaUnit(id))
        mirror->SyncCBItemFrame(block);
}

// Reaches every mirror that carries the id, unlike SyncCBItemFrame, which updates the single one
// found. Status data is cleared before the new handles go in.
void HD3DDeputyWindows::SyncTextureShareds(int id, const HUpdateTextureHandle *handles, int width, int height,
                                           int count, int pageWidth, int pageHeight)
{
    for (const Mirror &mirror : MirrorsWithId(id)) {
        mirror->ClearStatusData();
        mirror->SyncTextureShareds(handles, width, height, count, pageWidth, pageHeight);
    }
}

void HD3DDeputyWindows::CreateTextureAndUpdateData(int id, int format, int width, int height, void **planes,
                                                   int *pitches, int pageWidth, int pageHeight)
{
    for (const Mirror &mirror : MirrorsWithId(id)) {
        mirror->ClearStatusData();
        mirror->CreateTextureAndUpdateData(d3d.context, textureLock, format, width, height, planes, pitches,
                                           pageWidth, pageHeight);
    }
}

void HD3DDeputyWindows::SetBlackScreenMode(int id, bool on)
{
    for (const Mirror &mirror : MirrorsWithId(id))
        mirror->SetBlackScreenMode(on);
}

// Selects by related id and not by the mirror's own id: with sourceId 7, the mirrors related to 7
// receive the views.
void HD3DDeputyWindows::SyncTextureResourceViews(int sourceId, int format, int width, int height,
                                                 ID3D11ShaderResourceView **views, int count, int pageWidth,
                                                 int pageHeight)
{
    for (const Mirror &mirror : GetUnitItems()) {
        if (mirror->GetRelateId() == sourceId)
            mirror->SyncTextureResourceViews(format, width, height, views, count, pageWidth, pageHeight);
    }
}

// A static entry for the mirrors' callback; user is the output that InsertUnitItems registered,
// and null is ignored.
void HD3DDeputyWindows::SyncTextureResourceViewCallback(void *user, int sourceId, int format, int width, int height,
                                                        ID3D11ShaderResourceView **views, int count, int pageWidth,
                                                        int pageHeight)
{
    if (user)
        static_cast<HD3DDeputyWindows *>(user)->SyncTextureResourceViews(sourceId, format, width, height, views,
                                                                          count, pageWidth, pageHeight);
}

} // namespace Lumo
