#pragma once

#include <QString>

// The names one instance guard is known by: the sanitised key, the per-user
// part and the full name that the lock file and the local server share.
class SingleInstanceNames
{
public:
    static QString sanitizedKey(const QString& key);
    static QString userPart();
    static QString fullName(const QString& sanitizedKey);
    static QString lockFilePath(const QString& fullName);
};
