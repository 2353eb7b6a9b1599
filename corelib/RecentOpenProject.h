#pragma once

#include "HQObjectBase.h"

namespace Lumo {

// One recently opened or saved project.
class CORELIB_EXPORT RecentOpenProject : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(QString projectFile MEMBER projectFile)
    Q_PROPERTY(int timeStamp MEMBER timeStamp)
    Q_PROPERTY(QString timeStr MEMBER timeStr)
    Q_PROPERTY(QString thumbnail MEMBER thumbnail)
    Q_PROPERTY(QString id MEMBER id)

public:
    // Stamped now, with a new id and no thumbnail.
    explicit RecentOpenProject(const QString &projectFile = QString());

    QString projectFile;
    int timeStamp;      // seconds since 1970 (UTC)
    QString timeStr;    // the same moment as display text
    QString thumbnail;
    QString id;
};

} // namespace Lumo
