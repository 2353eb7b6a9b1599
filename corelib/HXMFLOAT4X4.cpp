/*
 * Stores a quad's corners as matrix rows and converts them to and from JSON with one object per
 * corner. Both directions walk the same two key tables, so what one writes the other finds; the
 * base class handles its own part first.
 */
#include "HXMFLOAT4X4.h"

#include "HReadingFile.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HXMFLOAT4X4>("Lumo::HXMFLOAT4X4");

// The order is the row order: matrix(2, 0) is bottomRight's x.
const char *const cornerKeys[4] = {"topLeft", "topRight", "bottomRight", "bottomLeft"};
const char *const componentKeys[4] = {"x", "y", "z", "w"};

} // namespace

// All four corners start at the origin with w = 1.
HXMFLOAT4X4::HXMFLOAT4X4()
    : matrix(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1)
{
}

HXMFLOAT4X4::HXMFLOAT4X4(const DirectX::XMFLOAT4X4 &matrix)
    : matrix(matrix)
{
}

QJsonObject HXMFLOAT4X4::SerializeToObj() const
{
    QJsonObject json = HQObjectBase::SerializeToObj();
    for (int row = 0; row < 4; ++row) {
        QJsonObject corner;
        for (int column = 0; column < 4; ++column)
            corner.insert(componentKeys[column], double(matrix(row, column)));
        json.insert(cornerKeys[row], corner);
    }
    return json;
}

bool HXMFLOAT4X4::FromJsonObject(const QJsonObject &json)
{
    HQObjectBase::FromJsonObject(json);
    for (int row = 0; row < 4; ++row) {
        const QJsonObject corner = json.value(cornerKeys[row]).toObject();
        for (int column = 0; column < 4; ++column) {
            const QJsonValue value = corner.value(componentKeys[column]);
            // A missing or non-numeric component keeps its present value, so partial JSON changes
            // only what it names.
            if (value.isDouble())
                HReadingFile::ReadNumber(QStringLiteral("%1.%2").arg(cornerKeys[row], componentKeys[column]),
                                         value.toVariant(), &matrix(row, column));
        }
    }
    return true;
}

HXMFLOAT4X4::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
