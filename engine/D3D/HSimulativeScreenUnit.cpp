/*
 * Adds the title and the bound monitor's properties to a layout unit. SetName and SetHideName run
 * the base setter first and then act on the title; the EDID and primary flag are only stored in
 * the record.
 */
#include "HSimulativeScreenUnit.h"

namespace Lumo {

namespace {

constexpr int kScreenKind = 2;

} // namespace

HSimulativeScreenUnit::HSimulativeScreenUnit(int id, const char *name)
    : HSimulativeLayoutUnit(id, name, kScreenKind, Carried::LayoutAndEdid)
{
}

void HSimulativeScreenUnit::SetName(QString name)
{
    HSimulativeLayoutUnit::SetName(name);
    UpdateAreaTitle(name);
}

void HSimulativeScreenUnit::SetHideName(bool hide)
{
    // ShowAreaTitle takes the opposite sense, so hiding the name passes false to it.
    HSimulativeLayoutUnit::SetHideName(hide);
    ShowAreaTitle(!hide);
}

QString HSimulativeScreenUnit::GetEdid() const { return Record().edid; }
void HSimulativeScreenUnit::SetEdid(QString edid) { Record().edid = edid; }
bool HSimulativeScreenUnit::GetPrimary() const { return Record().primary; }
void HSimulativeScreenUnit::SetPrimary(bool primary) { Record().primary = primary; }

QRect HSimulativeScreenUnit::GetScreenRect() const
{
    return GetDotByDot() ? QRect(0, 0, areaWidth, areaHeight) : QRect(0, 0, canvasWidth, canvasHeight);
}

} // namespace Lumo
