#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace Lumo {
class HPlayingListResourceFile;
class IHResourceFile;
}

// What the playlist plug-in does around its editor. Unlike the other kinds'
// dialogs, the editor works on the record itself, so a new record is dropped
// when the editor is not accepted and an edited one is saved right after it.
class HPlaylistEditFlow
{
public:
    // Runs the editor, modal, on the record; returns what its exec returned
    // (1 accepted).
    using Editor = std::function<int(Lumo::HPlayingListResourceFile &record)>;

    // The new record once the editor accepted it, with the fields a list takes
    // from its file argument; null (the record destroyed) otherwise. Not saved.
    static Lumo::HPlayingListResourceFile *Create(std::unique_ptr<Lumo::HPlayingListResourceFile> record,
                                                   const QString &file, const Editor &editor);
    // 0 without a playlist record; 1 when the editor was accepted and the record
    // saved to its own fileDes; -1 otherwise.
    static int Edit(Lumo::IHResourceFile *record, const Editor &editor);
};
