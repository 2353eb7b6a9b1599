#pragma once

#include <QString>

// A show folder that another machine serves, for one test: its files move
// into `store`, which is mounted over the folder (bound in a mount namespace
// of the calling thread's own, gone with the process; the program's files are
// read and written on that thread). GoAway unmounts it and leaves the empty
// folder, as a share that goes away does; ComeBack mounts it again. Where no
// mount can be made, the files are renamed into `store` and back instead.
class ShareFolder
{
public:
    ShareFolder(QString folder, QString store);
    ~ShareFolder();
    ShareFolder(const ShareFolder &) = delete;
    ShareFolder &operator=(const ShareFolder &) = delete;

    // False when the files could not be moved.
    bool GoAway();
    bool ComeBack();

private:
    bool Mount();

    QString folder;
    QString store;
    bool mounted = false;
    bool away = false;
};
