#pragma once

#include "HQObjectBase.h"

namespace Lumo {

// One plan of a project (an entry of the project file's "planList").
class CORELIB_EXPORT HPlanList : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(QString id READ GetId WRITE SetId)
    Q_PROPERTY(QString name READ GetName WRITE SetName)
    Q_PROPERTY(QString file READ GetFile WRITE SetFile)
    Q_PROPERTY(QString thumbnail READ GetThumbnail WRITE SetThumbnail)
    Q_PROPERTY(bool ifSpecifiedFile READ GetIfSpecifiedFile WRITE SetIfSpecifiedFile)

public:
    HPlanList();

    QString GetId() const { return m_id; }
    void SetId(const QString &id) { m_id = id; }
    QString GetName() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    QString GetFile() const { return m_file; }
    void SetFile(const QString &file) { m_file = file; }
    QString GetThumbnail() const { return m_thumbnail; }
    void SetThumbnail(const QString &thumbnail) { m_thumbnail = thumbnail; }
    bool GetIfSpecifiedFile() const { return m_ifSpecifiedFile; }
    void SetIfSpecifiedFile(bool specified) { m_ifSpecifiedFile = specified; }
    operator QVariant() const override;

private:
    QString m_id;
    QString m_name;
    QString m_file;
    QString m_thumbnail;
    bool m_ifSpecifiedFile = false;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HPlanList)
