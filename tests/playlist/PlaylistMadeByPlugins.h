#pragma once

#include <QString>
#include <QStringList>

class IStagelinkPlugin;

// A picture, a digital clock and a count made by their own plug-ins, and a
// playlist of the three made through Queuemod's editor as an operator does:
// all three added from the library, each set to play `entryMs`, OK.
namespace PlaylistMadeByPlugins {

struct Made {
    QString playlist;  // the saved list's .lmpr; empty when something failed
    QStringList ids;   // the entries' ids, in play order
};

struct Kinds {
    IStagelinkPlugin *picturemod;
    IStagelinkPlugin *timeface;
    IStagelinkPlugin *tallymod;
    IStagelinkPlugin *queuemod;
};

Made Make(const Kinds &kinds, const QString &picture, int entryMs);

} // namespace PlaylistMadeByPlugins
