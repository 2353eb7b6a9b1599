#pragma once

#include "area/IHD3DAreaUnit.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace Lumo {

class HWpsPageSource;
enum class HSourceState : qint32;

// The area of an office document: its pages side by side (or stacked for a
// vertical move) in one texture, one page shown at a time. The texture thread
// polls the converter every 3 seconds, takes a new page list into a new strip,
// and converts the document again when it changed since the stored time. The
// record keeps the new time and task only with the new pages: a conversion that
// makes none leaves the record as it was, so the next start tries again.
//
// The record keeps the time to the second, so a document rewritten in place
// within one second looks unchanged there: the loop also compares the size and
// the finer time that the source had when it asked. A conversion that made no
// pages (it may have read the document half written) is asked again once the
// source changed in any way, or once when it has stood still for a poll.
//
// Several conversions may be under way at once (the document saved twice within
// one conversion's time). The converter names the task that made the pages it
// lists, so each result is stored with the time and task of the request it
// answers, and a later one still follows. A conversion replaces the pages of
// the one before on disk, so a record left naming pages that are gone (the
// program ended before the record followed) is converted again.
//
// The texture thread never touches the unit's record: it works on a copy of
// what it needs (made when the record is parsed, handed over under a lock) and
// posts every change of the record to the unit's thread, which alone writes and
// saves it.
class HD3DWpsAreaUnit : public IHD3DAreaUnit
{
    Q_OBJECT

public:
    // The page loop polls every pollInterval; a test that drives the polls
    // through its page source makes it 0.
    HD3DWpsAreaUnit(int areaId, const char *lmprPath,
                    std::chrono::milliseconds pollInterval = std::chrono::milliseconds(3000));
    // Stops the texture thread, whose body belongs to this class.
    ~HD3DWpsAreaUnit() override;

    void ParseFile(QString lmprPath) override;
    // True for a still picture, false for a GIF or pages.
    bool SingleResource() override;
    // The document setting dialog on the unit's record: 0 when it cannot show
    // the document, 1 when accepted and saved, -1 otherwise. The page loop works
    // on its own copy, so the record is the dialog's alone while it runs.
    int Edit() override;
    // Reloads as the base does, starts the move again, announces the corners at
    // once and applies them again 100 ms later.
    bool Reload(bool keepPosition, bool paused) override;
    // The area at the size of one page.
    void ResetAreaSize() override;

    // Where the pages come from (Corelib's converter unless replaced).
    void SetPageSource(std::shared_ptr<HWpsPageSource> source);
    QString PicturePath() const;

protected:
    void UpdateTextrueThreadRunning() override;
    // Ends the page loop's wait at once.
    void UpdateTextrueThreadClosing() override;

private:
    // The source as one poll sees it: its time to the second, as the record
    // keeps it, and finer, its size and its time in milliseconds.
    struct SourceStamp {
        QString modified; // empty when the source cannot be read
        qint64 size = -1;
        qint64 msecs = -1;
        bool operator==(const SourceStamp &other) const;
        bool operator!=(const SourceStamp &other) const { return !(*this == other); }
    };

    // A conversion asked for and not yet answered: its task and the source's
    // time it was asked for.
    struct Request {
        int task = -1;
        QString time;
    };

    // What the page loop works on.
    struct Pages {
        QString picture;
        QString resourceId;
        QString lmprPath; // the file the record was parsed from
        QString source;
        QStringList files;
        QString modifyTime;
        int taskId = -1;
        int effect = 0;
        QSize clip;
        // Oldest first.
        std::vector<Request> requests;
        // The source when a conversion was last asked for (kept once its pages
        // came), whether it had stood still for a poll then, and whether that
        // conversion ended without pages.
        SourceStamp asked;
        bool askedWhole = false;
        bool askedGaveNoPages = false;
        // The last conversion asked for ran and made no pages: the document
        // cannot be read as it is now.
        bool unreadable = false;
    };

    bool Paged() const;
    void RestartMove();
    void PageLoop();
    // Waits up to the poll interval; false when the thread is to stop.
    bool Poll();
    static SourceStamp StampOf(const QString &source);
    // Whether the loop asks for a conversion of the source as it sees it now,
    // having seen it as previous at the poll before.
    static bool NeedsConversion(const Pages &current, const SourceStamp &seen, const SourceStamp &previous);
    static bool AnyPageMissing(const QStringList &files);
    static HSourceState SourceStateOf(const Pages &current, const SourceStamp &seen);
    void ConvertAgain(Pages &current, const SourceStamp &seen, bool whole);
    // Takes the time and task of the request whose task made the pages, and
    // drops it with the older ones; false when none of the requests made them.
    static bool TakeAnswer(Pages &current, int task);
    void PostNewPages(const QStringList &files);
    // The converted pages with the time and task of their conversion, saved.
    void PostConversion(const Pages &converted);
    Pages Snapshot() const;
    void Keep(const Pages &current);

    std::atomic<bool> stillPicture{false};
    std::shared_ptr<HWpsPageSource> pageSource;
    const std::chrono::milliseconds pollInterval;
    // Parsed on the unit's thread (also while the texture thread runs, when the
    // engine re-reads the record), read and advanced by the page loop.
    mutable std::mutex pagesMutex;
    Pages pages;
    std::mutex pollMutex;
    std::condition_variable pollWake;
};

} // namespace Lumo
