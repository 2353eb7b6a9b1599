#pragma once

#include "IHAreaStateModel.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVector>

struct HPlaylistEntry;

// Whether the sources of a playlist's entries can be shown, by position in the
// list, as the list found them when it last came to each. A file the player or
// the decoder could not read stays unreadable while it is unchanged, so that it
// is not opened again at every pass; changed or put back, it is tried again.
class HPlaylistSources
{
public:
    // A list of `count` entries, all taken as playable until looked at.
    void Reset(int count);
    // Looks at the entry's files as it starts: its resource file `lmpr`, its
    // source (a local video file, a picture's header, a document and its pages).
    // Logs a change for area `areaId`.
    Lumo::HSourceState Check(int areaId, int position, const HPlaylistEntry &entry, const QString &lmpr);
    // The source of the entry at `position`, which Check looked at, could not be
    // read after all: missing when it has gone meanwhile, else unreadable. A
    // stream's entry stays as it was.
    Lumo::HSourceState Failed(int areaId, int position);
    QList<Lumo::HSourceState> States() const;
    // Whether any of a document's page pictures is there to show.
    static bool HasPages(const QStringList &pages);

private:
    struct Seen {
        Lumo::HSourceState state = Lumo::HSourceState::Playable;
        QString path;
        // The file as it was when it could not be read.
        QDateTime modified;
        qint64 size = -1;
        bool readFailed = false;
    };

    static QString SourcePath(const HPlaylistEntry &entry);
    static Lumo::HSourceState StateOf(const HPlaylistEntry &entry, const QString &path, const QString &lmpr);
    static Lumo::HSourceState DocumentState(const QString &lmpr, const QString &document);
    void Take(int areaId, Seen &seen, Lumo::HSourceState state, const QString &path);

    QVector<Seen> seen;
};
