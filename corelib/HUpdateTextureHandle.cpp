#include "HUpdateTextureHandle.h"

namespace Lumo {

namespace {
[[maybe_unused]] const int registered =
    HQObjectBase::RegisterRecordType<HUpdateTextureHandle>("Lumo::HUpdateTextureHandle");
}

HUpdateTextureHandle::HUpdateTextureHandle()
    : format(0)
    , flag(0)
    , handles{}
{
}

QVariantList HUpdateTextureHandle::GetHandleList() const
{
    QVariantList values;
    for (HANDLE handle : handles)
        values.append(qulonglong(reinterpret_cast<quintptr>(handle)));
    return values;
}

void HUpdateTextureHandle::SetHandleList(const QVariantList &values)
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        const quintptr value = slot < values.size() ? quintptr(values.at(slot).toULongLong()) : 0;
        handles[slot] = reinterpret_cast<HANDLE>(value);
    }
}

HUpdateTextureHandle::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
