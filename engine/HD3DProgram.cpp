#include "HD3DProgram.h"

#include <HFileWriter.h>

#include <QFile>

namespace Lumo {

namespace {

const char kAreasKey[] = "areas";

} // namespace

QJsonObject HD3DProgram::SerializeToObj() const
{
    QJsonObject json = PropertiesToJsonObject(this);
    json.insert(kAreasKey, ToJsonArray(areas));
    return json;
}

bool HD3DProgram::FromJsonObject(const QJsonObject &json)
{
    areas.clear();
    if (!PropertiesFromJsonObject(this, json))
        return false;
    areas = FromJsonArray<HArea>(json.value(kAreasKey));
    return true;
}

bool HD3DProgram::Load(const QString &path)
{
    return HQObjectBase::Load(path) || QFile(path).open(QIODevice::ReadOnly);
}

bool HD3DProgram::Save(const QString &path) const
{
    return HFileWriter::WriteWhole(path, Serialize().toUtf8());
}

} // namespace Lumo
