#pragma once

#include "HBaseCmdType.h"

namespace Lumo {

// Command: switch the user interface language ("zh_CN" or "en").
class CORELIB_EXPORT HLanguageSet : public HBaseCmdType
{
    Q_OBJECT
    Q_PROPERTY(QString language MEMBER language)

public:
    HLanguageSet();
    explicit HLanguageSet(const QString &language);

    QString language;
};

} // namespace Lumo
