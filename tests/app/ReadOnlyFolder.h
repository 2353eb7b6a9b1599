#pragma once

#include <QString>

// A folder that takes no write, as a share mounted back read-only, for one
// test: bound read-only over itself in a mount namespace of the calling
// thread's own (gone with the process; the program's files are written on
// that thread), else, for a user other than root, made read-only by its
// permissions. Writable again once released.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(QString folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    // False when neither way could be taken here.
    bool Made() const { return way != Way::None; }
    // What the system says to a write into the folder.
    QString Reason() const;
    void Release();

private:
    enum class Way { None, Mount, Permissions };
    bool Mount();

    QString folder;
    Way way = Way::None;
};
