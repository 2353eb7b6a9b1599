/*
 * Reads and writes an INI file through QSettings, joining group and key into one path.
 */
#include "HConfigHelper.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace Lumo {

namespace {

// "net" and "port" give "net/port"; an empty group gives the bare key, without a leading slash.
QString GroupKey(const QString &group, const QString &key)
{
    return group.isEmpty() ? key : group + "/" + key;
}

} // namespace

HConfigHelper::HConfigHelper(const QString &path)
    : m_settings(std::make_unique<QSettings>(path, QSettings::IniFormat))
{
}

// Defined here because unique_ptr needs the full QSettings type, which the header only declares.
HConfigHelper::~HConfigHelper() = default;

QVariant HConfigHelper::Get(const QString &group, const QString &key) const
{
    return m_settings->value(GroupKey(group, key), QString(""));
}

bool HConfigHelper::Contains(const QString &group, const QString &key) const
{
    return m_settings->contains(GroupKey(group, key));
}

bool HConfigHelper::Set(const QString &group, const QString &key, const QVariant &value)
{
    QDir().mkpath(QFileInfo(m_settings->fileName()).absolutePath());
    m_settings->setValue(GroupKey(group, key), value);
    // Writes now instead of later, so that status() below covers this value.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

} // namespace Lumo
