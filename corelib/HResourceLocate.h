#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Event: show a resource file in the resource trees.
class CORELIB_EXPORT HResourceLocate : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString filePath MEMBER filePath)

public:
    HResourceLocate();
    explicit HResourceLocate(const QString &filePath);

    QString filePath;
};

} // namespace Lumo
