#pragma once

#include <QString>

namespace Lumo {

// One selectable language: its code ("zh_CN", "en") and its display name.
struct HLanguageInfo
{
    QString language;
    QString name;
};

} // namespace Lumo
