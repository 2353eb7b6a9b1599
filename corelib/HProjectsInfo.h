#pragma once

#include "RecentOpenProject.h"

#include <QList>

namespace Lumo {

// The recent-projects file: the project last loaded and the recent records,
// which it owns. Copies are deep.
class CORELIB_EXPORT HProjectsInfo : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(QString lastProjectFile MEMBER lastProjectFile)

public:
    HProjectsInfo();
    HProjectsInfo(const HProjectsInfo &other);
    HProjectsInfo &operator=(const HProjectsInfo &other);
    ~HProjectsInfo() override;

    // The records travel as the array "records".
    QJsonObject SerializeToObj() const override;
    bool FromJsonObject(const QJsonObject &json) override;
    // Deletes every record.
    void ClearRecords();

    QString lastProjectFile;
    QList<RecentOpenProject *> records;
};

} // namespace Lumo
