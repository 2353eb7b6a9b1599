#pragma once

#include "HQObjectBase.h"

namespace Lumo {

// The base information of a project: its identity, the plan in use and the
// time of the last save (the project file's "projectBaseInfo" object).
class CORELIB_EXPORT HProjectBaseInfo : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(QString id READ GetId WRITE SetId)
    Q_PROPERTY(QString name READ GetName WRITE SetName)
    Q_PROPERTY(QString inUsePlanFile READ GetInUsePlanFile WRITE SetInUsePlanFile)
    Q_PROPERTY(QString inUsePlanId READ GetInUsePlanId WRITE SetInUsePlanId)
    Q_PROPERTY(QString inUsePlanName READ GetInUsePlanName WRITE SetInUsePlanName)
    Q_PROPERTY(int updateTimeStamp READ GetUpdateTimeStamp WRITE SetUpdateTimeStamp)
    Q_PROPERTY(QString updateTimeStr READ GetUpdateTimeStr WRITE SetUpdateTimeStr)
    Q_PROPERTY(QString savedFolder READ GetSavedFolder WRITE SetSavedFolder)

public:
    HProjectBaseInfo();

    QString GetId() const { return m_id; }
    void SetId(const QString &id) { m_id = id; }
    QString GetName() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    QString GetInUsePlanFile() const { return m_inUsePlanFile; }
    void SetInUsePlanFile(const QString &file) { m_inUsePlanFile = file; }
    QString GetInUsePlanId() const { return m_inUsePlanId; }
    void SetInUsePlanId(const QString &id) { m_inUsePlanId = id; }
    QString GetInUsePlanName() const { return m_inUsePlanName; }
    void SetInUsePlanName(const QString &name) { m_inUsePlanName = name; }
    // Seconds since 1970 (UTC) of the last save.
    int GetUpdateTimeStamp() const { return m_updateTimeStamp; }
    void SetUpdateTimeStamp(int seconds) { m_updateTimeStamp = seconds; }
    QString GetUpdateTimeStr() const { return m_updateTimeStr; }
    void SetUpdateTimeStr(const QString &text) { m_updateTimeStr = text; }
    // The folder the project file was written in; empty in files written
    // before it was kept.
    QString GetSavedFolder() const { return m_savedFolder; }
    void SetSavedFolder(const QString &folder) { m_savedFolder = folder; }
    operator QVariant() const override;

private:
    QString m_id;
    QString m_name;
    QString m_inUsePlanFile;
    QString m_inUsePlanId;
    QString m_inUsePlanName;
    int m_updateTimeStamp = 0;
    QString m_updateTimeStr;
    QString m_savedFolder;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HProjectBaseInfo)
