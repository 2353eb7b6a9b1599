#pragma once

#include "HQObjectBase.h"
#include "HTextureFormat.h"

#include <windows.h>

namespace Lumo {

// The shared textures of one frame, as a producer hands them to an area unit:
// a format code, a flag byte and four shared-handle slots (slot 0 the texture,
// slots 1 to 3 further planes of the same picture).
class CORELIB_EXPORT HUpdateTextureHandle : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(qint32 format MEMBER format)
    Q_PROPERTY(int flag READ GetFlag WRITE SetFlag)
    Q_PROPERTY(QVariantList handles READ GetHandleList WRITE SetHandleList)

public:
    static constexpr int SlotCount = 4;

    HUpdateTextureHandle();

    int GetFlag() const { return flag; }
    void SetFlag(int value) { flag = quint8(value); }
    QVariantList GetHandleList() const;
    void SetHandleList(const QVariantList &values);
    operator QVariant() const override;

    qint32 format; // HTextureFormat
    quint8 flag;
    HANDLE handles[SlotCount];
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HUpdateTextureHandle)
