#pragma once

#include "CorelibGlobal.h"

#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace Lumo {

// An INI file read and written by group and key.
class CORELIB_EXPORT HConfigHelper
{
public:
    explicit HConfigHelper(const QString &path);
    ~HConfigHelper();

    // The stored value; an empty text when the key is missing.
    QVariant Get(const QString &group, const QString &key) const;
    // Whether the key is in the file at all, even with an empty value.
    bool Contains(const QString &group, const QString &key) const;
    // Writes the value to the file at once; false when the file cannot be written.
    bool Set(const QString &group, const QString &key, const QVariant &value);

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace Lumo
