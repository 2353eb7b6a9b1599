#pragma once

#include "HNumberRange.h"

#include <QString>

namespace Lumo {

// Names the file a record is being read from on this thread, so that a reader
// deep inside nested records can say where a value it refused came from.
// Scopes nest; the innermost one names the file.
class HReadingFile
{
public:
    explicit HReadingFile(const QString &path);
    ~HReadingFile();
    HReadingFile(const HReadingFile &) = delete;
    HReadingFile &operator=(const HReadingFile &) = delete;

    // Logs one warning that the number under `key` was left out because the
    // field cannot hold it, naming the file being read, if any.
    static void RefuseValue(const QString &key, double value);
    // HNumberRange::NumberFrom that refuses, as above, a number T cannot hold.
    template <class T>
    static bool ReadNumber(const QString &key, const QVariant &value, T *out);

private:
    QString path_;
    HReadingFile *outer_;
};

template <class T>
bool HReadingFile::ReadNumber(const QString &key, const QVariant &value, T *out)
{
    if (HNumberRange::NumberFrom(value, out))
        return true;
    if (!HNumberRange::Fits(value, qMetaTypeId<T>()))
        RefuseValue(key, value.toDouble());
    return false;
}

} // namespace Lumo
