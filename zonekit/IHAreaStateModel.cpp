/*
 * Copies an area's state record whole or by groups of values, converts alpha to and from its
 * reverse on a scale of 100, and registers the pointer type with Qt during static initialization.
 */
#include "IHAreaStateModel.h"

#include <algorithm>

namespace {

[[maybe_unused]] const int registeredPointer = [] {
    qRegisterMetaType<Lumo::IHAreaStateModel *>("Lumo::IHAreaStateModel*");
    return qRegisterMetaType<Lumo::IHAreaStateModel *>("IHAreaStateModel*");
}();

} // namespace

namespace Lumo {

std::unique_ptr<IHAreaStateModel> IHAreaStateModel::Clone() const
{
    // Builds a plain IHAreaStateModel, so a derived record without its own override would lose its
    // extra members here.
    return std::make_unique<IHAreaStateModel>(*this);
}

void IHAreaStateModel::CopyBasicAttr(const IHAreaStateModel &from)
{
    offsetX = from.offsetX;
    offsetY = from.offsetY;
    width = from.width;
    height = from.height;
    angle = from.angle;
    alpha = from.alpha;
    clip = from.clip;
}

void IHAreaStateModel::CopyColorAttr(const IHAreaStateModel &from)
{
    luminance = from.luminance;
    saturation = from.saturation;
    contrast = from.contrast;
    feather = from.feather;
    colorReverse = from.colorReverse;
}

int IHAreaStateModel::GetReverseAlpha() const
{
    return 100 - alpha;
}

void IHAreaStateModel::SetReverseAlpha(int value)
{
    // Clamping first keeps the stored alpha within 0 to 100: 130 counts as 100 and stores 0.
    alpha = 100 - std::clamp(value, 0, 100);
}

} // namespace Lumo
