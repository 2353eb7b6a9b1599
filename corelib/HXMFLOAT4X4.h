#pragma once

#include "HQObjectBase.h"

#include <DirectXMath.h>

namespace Lumo {

// The four corner points of a quad, one per matrix row: top-left, top-right,
// bottom-right, bottom-left, each (x, y, z, w). Its JSON nests one object per
// corner: {"topLeft": {"x": .., "y": .., "z": .., "w": ..}, ...}.
class CORELIB_EXPORT HXMFLOAT4X4 : public HQObjectBase
{
    Q_OBJECT

public:
    HXMFLOAT4X4();
    HXMFLOAT4X4(const DirectX::XMFLOAT4X4 &matrix);

    QJsonObject SerializeToObj() const override;
    bool FromJsonObject(const QJsonObject &json) override;
    operator QVariant() const override;

    DirectX::XMFLOAT4X4 matrix;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HXMFLOAT4X4)
