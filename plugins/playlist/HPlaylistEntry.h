#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the texture thread needs to show one playlist entry, taken when the
// entry starts and handed over with the wake-up, so that the thread never reads
// records that another thread is loading.
struct HPlaylistEntry {
    // Counts the entries started; a wake-up without a new entry repeats the last.
    quint64 serial = 0;
    int index = -1;
    // The content kind and the settings of the entry's record.
    QString pluginType;
    QString file;
    QString url;
    int effectInt = 0;
    QStringList files;
    // The entry's own settings in the list.
    bool nonVideo = true;
    bool keepRatio = false;
    int opacity = 100;
    // Video: the decoding choice and where the player starts.
    bool hardwareDecoding = false;
    qint64 playerStart = 0;
    int playerRepeatCount = 0;
    // Text: the prepared picture, without quotes, and its alignment.
    QString textImagePath;
    int hAlign = 0;
    int vAlign = 0;
};
