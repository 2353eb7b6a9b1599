#pragma once

#include <QLockFile>
#include <QObject>

// Holds the per-user instance lock for as long as its parent lives. A lock
// file, unlike a System V segment, is taken over once its holder has died.
class SingleInstanceLock : public QObject
{
    Q_OBJECT
public:
    enum class Result { Acquired, HeldElsewhere, Failed };

    SingleInstanceLock(const QString& path, QObject* parent);

    Result tryAcquire();
    QString errorString() const;

private:
    QLockFile file_;
};
