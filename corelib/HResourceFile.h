#pragma once

#include "HResourceItem.h"

#include <QString>

namespace Lumo {

// A resource entry of a library: the path of its resource file (.lmpr).
class CORELIB_EXPORT HResourceFile : public HResourceItem
{
public:
    explicit HResourceFile(const QString &file = QString());

    QString file() const { return m_file; }
    void setFile(const QString &file) { m_file = file; }

    int itemType() const override { return FileItem; }
    HResourceItem *deepCopy() const override;
    QJsonObject ToJson() const override;
    static HResourceFile *FromJson(const QJsonObject &json);

private:
    QString m_file;
};

} // namespace Lumo
