#pragma once

#include "ZonekitGlobal.h"

#include <HQObjectBase.h>
#include <windows.h>

namespace Lumo {

// A persisted rectangle that is also a Win32 RECT, so it serves wherever a
// RECT is expected. The edges are 32-bit as on Windows.
class ZONEKIT_EXPORT HRECT : public HQObjectBase, public tagRECT {
    Q_OBJECT
    Q_PROPERTY(int left MEMBER left)
    Q_PROPERTY(int top MEMBER top)
    Q_PROPERTY(int right MEMBER right)
    Q_PROPERTY(int bottom MEMBER bottom)

public:
    HRECT();
    HRECT(const tagRECT &rect);
    HRECT(const HRECT &other);
    HRECT &operator=(const HRECT &other);

    operator QVariant() const override;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HRECT)
