/*
 * Converts a program to JSON and back, with the base class handling the properties and this code
 * the areas. Save hands the whole text to HFileWriter, and MoveUnreadableAside decides whether a
 * file is a program by loading it into a scratch object.
 */
#include "HD3DProgram.h"

#include <HFileWriter.h>

#include <QFile>
#include <QFileInfo>

namespace Lumo {

namespace {

const char kAreasKey[] = "areas";
const char kUnreadableSuffix[] = ".unreadable";

QString FreeNameBeside(const QString &wanted)
{
    QString name = wanted;
    // If "a.lmp.unreadable" is taken, "a.lmp.unreadable.2" is tried next, then ".3".
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = wanted + "." + QString::number(n);
    return name;
}

} // namespace

QJsonObject HD3DProgram::SerializeToObj() const
{
    QJsonObject json = PropertiesToJsonObject(this);
    // areas is not a Q_PROPERTY, so it is written here and read in FromJsonObject by hand, under
    // the same key.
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
    return HQObjectBase::Load(path);
}

bool HD3DProgram::MoveUnreadableAside(const QString &path, QString *keptAs)
{
    keptAs->clear();
    const QFileInfo file(path);
    // An empty file holds nothing to recover.
    if (!file.isFile() || file.size() == 0 || HD3DProgram().Load(path))
        return true;
    const QString aside = FreeNameBeside(path + kUnreadableSuffix);
    // QFile::rename does not overwrite, so a name taken in the meantime makes this fail and
    // replaces nothing.
    if (!QFile::rename(path, aside))
        return false;
    *keptAs = aside;
    return true;
}

bool HD3DProgram::Save(const QString &path) const
{
    return HFileWriter::WriteWhole(path, Serialize().toUtf8());
}

} // namespace Lumo
