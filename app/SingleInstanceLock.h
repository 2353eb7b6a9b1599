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
    // Gives the lock up and removes its file; a process that ends without its
    // parent's destructor (std::exit) calls it on the way out.
    void release();
    QString errorString() const;

private:
    QLockFile file_;
};
