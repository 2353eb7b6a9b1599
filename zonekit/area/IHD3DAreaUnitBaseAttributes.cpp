// Exchange of an area unit's editable attributes with the JSON attribute record.

#include "IHD3DAreaUnitBase.h"

#include "IHAreaAttributeModel.h"
#include "IHAreaStateModel.h"

namespace Lumo {

namespace {

// The values both directions carry.
void CopyLook(const IHAreaStateModel &from, IHAreaAttributeModel &to)
{
    // The clip goes through HRECT here and is spelled out field by field on the way back, because
    // the record and the state hold different rectangle types.
    to.playingTime = from.playingTime;
    to.clip = HRECT(from.clip);
    to.alpha = from.alpha;
    to.luminance = from.luminance;
    to.saturation = from.saturation;
    to.feather = from.feather;
    to.contrast = from.contrast;
    to.playMode = from.playMode;
    to.colorReverse = from.colorReverse;
}

void CopyLook(const IHAreaAttributeModel &from, IHAreaStateModel &to)
{
    to.playingTime = from.playingTime;
    to.clip = RECT{from.clip.left, from.clip.top, from.clip.right, from.clip.bottom};
    to.alpha = from.alpha;
    to.luminance = from.luminance;
    to.saturation = from.saturation;
    to.feather = from.feather;
    to.contrast = from.contrast;
    to.playMode = from.playMode;
    to.colorReverse = from.colorReverse;
}

} // namespace

// Refreshes the unit's own record from the state before serializing it, so the JSON shows current
// values. Gives an empty string when the record or the state is missing.
QString IHD3DAreaUnitBase::GetAreaAttributeModel()
{
    if (!areaAttribute || !state)
        return QString();
    CopyLook(*state, *areaAttribute);
    areaAttribute->playAssignDuration = int(state->duration);
    areaAttribute->playTimesNum = state->playTimesNum;
    areaAttribute->playFinishMode = state->playFinishMode;
    areaAttribute->keepAspectRatio = state->keepAspectRatio;
    areaAttribute->showPageNum = state->showPageNum;
    return areaAttribute->Serialize();
}

// The returned record still belongs to the unit. Only the values of CopyLook are refreshed here;
// duration, play count and the other fields keep what was last stored in the record.
IHAreaAttributeModel *IHD3DAreaUnitBase::GetAreaAttribute()
{
    if (areaAttribute && state)
        CopyLook(*state, *areaAttribute);
    return areaAttribute.get();
}

void IHD3DAreaUnitBase::SetAreaAttributeModel(QString json)
{
    // FromJson parses straight into the unit's record; when it fails, the state is not touched and
    // no sync follows.
    if (!areaAttribute || !state || !areaAttribute->FromJson(json))
        return;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        CopyLook(*areaAttribute, *state);
        // An assigned duration counts only in play mode 1. With playMode 0 and playAssignDuration
        // 30 the state gets 0.
        state->duration = areaAttribute->playMode == 1 ? areaAttribute->playAssignDuration : 0;
        state->playTimesNum = areaAttribute->playTimesNum;
        state->playFinishMode = areaAttribute->playFinishMode;
        state->keepAspectRatio = areaAttribute->keepAspectRatio;
        state->showPageNum = areaAttribute->showPageNum;
    }
    // Runs after the block above has released its hold on timingLock.
    SyncAreaState(state.get());
}

// Takes over the whole record, but passes only the look and keepAspectRatio on to the state. The
// state's duration, play count, finish mode and page-number flag stay as they were.
void IHD3DAreaUnitBase::SetAreaAttribute(IHAreaAttributeModel *attribute)
{
    if (!areaAttribute || !attribute)
        return;
    *areaAttribute = *attribute;
    CopyLook(*attribute, *state);
    state->keepAspectRatio = attribute->keepAspectRatio;
    SyncAreaState(state.get());
}

IHAreaStateModel *IHD3DAreaUnitBase::GetAreaRestoreAttributeModel()
{
    return restoreState.get();
}

// Copies placement and look into the unit's own restore state, so the caller keeps its object.
// Play mode and playing time are not taken over, and null changes nothing.
void IHD3DAreaUnitBase::SetRestoreAreaAttributeModel(IHAreaStateModel *restore)
{
    if (!restore)
        return;
    IHAreaStateModel &r = *restoreState;
    r.offsetX = restore->offsetX;
    r.offsetY = restore->offsetY;
    r.width = restore->width;
    r.height = restore->height;
    r.angle = restore->angle;
    r.alpha = restore->alpha;
    r.clip = restore->clip;
    r.luminance = restore->luminance;
    r.saturation = restore->saturation;
    r.contrast = restore->contrast;
    r.feather = restore->feather;
    r.colorReverse = restore->colorReverse;
}

} // namespace Lumo
