/*
 * Converts the four texture handle slots to and from a list of numbers, the form the "handles"
 * property uses.
 */
#include "HUpdateTextureHandle.h"

#include "HReadingFile.h"

namespace Lumo {

namespace {
// Registers the type as the library loads.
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
    // Writes every slot: with two values given, slots 2 and 3 become null, and values past the
    // fourth are ignored.
    for (int slot = 0; slot < SlotCount; ++slot) {
        quint64 value = 0;
        if (slot < values.size())
            HReadingFile::ReadNumber(QStringLiteral("handles"), values.at(slot), &value);
        handles[slot] = reinterpret_cast<HANDLE>(quintptr(value));
    }
}

HUpdateTextureHandle::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
