#pragma once

#include "HQObjectBase.h"

namespace Lumo {

// A tag that resources can carry.
class CORELIB_EXPORT HResourceTag : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)

public:
    HResourceTag();
    operator QVariant() const override;

    QString id;
    QString name;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HResourceTag)
