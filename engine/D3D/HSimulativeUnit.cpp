/*
 * Keeps a simulated unit's properties in one record that is created with the unit and serves the
 * accessors and the area-state update alike. An update first merges the incoming record into the
 * unit's own, then sets the title from the merged values. Last, it hands the same two arguments on
 * to the base class.
 */
#include "HSimulativeUnit.h"

#include <memory>

namespace Lumo {

HSimulativeUnit::HSimulativeUnit(int id, const char *name, int kind, Carried carried)
    : IHD3DAreaUnit(id, name, nullptr)
    , carried(carried)
{
    auto record = std::make_unique<HSimulativeStateModel>();
    record->kind = kind;
    state = std::move(record);
}

HSimulativeStateModel &HSimulativeUnit::Record() const
{
    // Unchecked cast: state must keep holding an HSimulativeStateModel, the type the constructor
    // puts there.
    return static_cast<HSimulativeStateModel &>(*state);
}

QString HSimulativeUnit::GetName() const { return Record().displayName; }
void HSimulativeUnit::SetName(QString name) { Record().displayName = name; }
bool HSimulativeUnit::GetHideName() const { return Record().hideName; }
void HSimulativeUnit::SetHideName(bool hide) { Record().hideName = hide; }
bool HSimulativeUnit::GetVisible() const { return Record().visible; }
void HSimulativeUnit::SetVisible(bool visible) { Record().visible = visible; }

void HSimulativeUnit::UpdateAreaState(IHAreaStateModel *newState, IHAreaStateModel *restore)
{
    HSimulativeStateModel &own = Record();
    // The cast yields null for a null newState or a record of another type; nothing is copied
    // then, but the title and base updates still run.
    if (const auto *given = dynamic_cast<const HSimulativeStateModel *>(newState)) {
        own.kind = given->kind;
        own.hideName = given->hideName;
        own.visible = given->visible;
        own.displayName = given->displayName;
        own.ownerId = given->ownerId;
        if (carried != Carried::NameOnly) {
            own.dotByDot = given->dotByDot;
            own.fold = given->fold;
            own.foldUnitHeight = given->foldUnitHeight;
            own.foldUnitWidth = given->foldUnitWidth;
            own.pixelWidth = given->pixelWidth;
            own.pixelHeight = given->pixelHeight;
        }
        if (carried == Carried::LayoutAndEdid)
            own.edid = given->edid;
    }
    const bool titled = !GetHideName();
    ShowAreaTitle(titled);
    if (titled)
        UpdateAreaTitle(GetName());
    IHD3DAreaUnit::UpdateAreaState(newState, restore);
}

} // namespace Lumo
