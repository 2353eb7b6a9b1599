/*
 * Copies a file entry and converts it to and from JSON.
 */
#include "HResourceFile.h"

namespace Lumo {

HResourceFile::HResourceFile(const QString &file)
    : m_file(file)
{
}

HResourceItem *HResourceFile::deepCopy() const
{
    return new HResourceFile(*this);
}

QJsonObject HResourceFile::ToJson() const
{
    // HResourceItem::FromJson picks the class to build by "itemType".
    return QJsonObject{{"itemType", FileItem}, {"file", m_file}};
}

HResourceFile *HResourceFile::FromJson(const QJsonObject &json)
{
    return new HResourceFile(json.value("file").toString());
}

} // namespace Lumo
