#pragma once

#include "IHAreaStateModel.h"

#include <QHash>
#include <QList>
#include <QString>

// The state of a playlist area, as the area, its play-state row and its
// attribute panel exchange it: the area's own record followed by the list's.
struct HPlayingListAreaStateModel : Lumo::IHAreaStateModel {
    std::unique_ptr<Lumo::IHAreaStateModel> Clone() const override
    {
        return std::make_unique<HPlayingListAreaStateModel>(*this);
    }

    // The area's own volume, 0 to 100.
    int volume = 0;
    // The whole list's duration and the time since it began, in milliseconds; a
    // seek request carries the wanted list position in playProgress.
    double listDuration = 0.0;
    double playProgress = 0.0;
    // True while the current entry is not a video.
    bool nonVideo = false;
    QString currentItemId;
    // Milliseconds into the current entry.
    int currentItemProgress = 0;
    // Positions in the list, which tell apart two entries of one resource:
    // the current entry's (-1 none), and, in a request for an entry by id,
    // the position the operator picked it at (-1 unknown).
    int currentItemIndex = -1;
    int subItemIndex = -1;
    // Set on a request of the panel's play duration edit: its playingTime is the
    // operator's own, which from then on decides when the list has finished.
    // Any other playingTime is the area's, which follows the list's length.
    bool playingTimeSet = false;
    // Whether each entry's source could be shown when the list last came to
    // it, by position; an entry not listed is taken as playable.
    QList<Lumo::HSourceState> itemSourceStates;
    // The first page each document entry showed when the list last came to
    // it, by position: its row follows a document converted again.
    QHash<int, QString> itemThumbnails;
};
