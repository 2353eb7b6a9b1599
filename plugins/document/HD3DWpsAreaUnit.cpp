#include "HD3DWpsAreaUnit.h"

#include "HWpsPageSource.h"
#include "HWpsSettingDialog.h"

#include "IHAreaStateModel.h"
#include "area/HPicturePlayer.h"
#include "resources/HDocumentPages.h"
#include "resources/HWpsResourceFile.h"

#include "HLogger.h"

#include <HTools.h>
#include <QDateTime>
#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>
#include <chrono>

namespace Lumo {

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

bool VerticalMove(int effect)
{
    return effect == 3 || effect == 4;
}

HWpsResourceFile &Record(IHD3DAreaUnitBase &unit)
{
    return *static_cast<HWpsResourceFile *>(unit.getIHResourceFile());
}

} // namespace

HD3DWpsAreaUnit::HD3DWpsAreaUnit(int areaId, const char *lmprPath, std::chrono::milliseconds pollInterval)
    : IHD3DAreaUnit(areaId, lmprPath, new HWpsResourceFile)
    , pageSource(std::make_shared<HWpsPageSource>())
    , pollInterval(pollInterval)
{
    if (GetState())
        GetState()->disableStretch = -1;
}

HD3DWpsAreaUnit::~HD3DWpsAreaUnit()
{
    ExitUpdateTextrueThread();
}

void HD3DWpsAreaUnit::SetPageSource(std::shared_ptr<HWpsPageSource> source)
{
    pageSource = std::move(source);
}

bool HD3DWpsAreaUnit::Paged() const
{
    const int subType = static_cast<const HWpsResourceFile *>(resourceFile.get())->data.PluginSubType();
    return subType >= 0 && subType <= 3;
}

void HD3DWpsAreaUnit::RestartMove()
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    beginTime = frameTime;
    cbItemFrame.beginTime = WeekMilliseconds(frameTime);
}

void HD3DWpsAreaUnit::ParseFile(QString lmprPath)
{
    clearBlackTexture();
    IHD3DAreaUnit::ParseFile(lmprPath);
    HWpsResourceFile &record = Record(*this);
    if (Paged()) {
        IHAreaStateModel &s = *GetState();
        s.pageSwitchEnabled = true;
        s.pageNumEnabled = true;
        if (s.disableStretch == -1)
            s.alignment = 5;
        {
            std::lock_guard<std::recursive_mutex> guard(timingLock);
            cbItemFrame.pageIndex = 0;
            cbItemFrame.pageOffset = 0.0f;
        }
        RestartMove();
        SyncAreaState(&s);
    } else {
        vertexBufferDirty = true;
        constantsDirty = true;
    }
    const QString picture = HPicturePlayer::PathOf(record.data.file);
    if (!HPicturePlayer::IsGif(picture))
        stillPicture = true;
    const QString url = record.data.url;
    Pages parsed;
    parsed.picture = picture;
    parsed.resourceId = record.id;
    parsed.lmprPath = lmprPath;
    parsed.source = url.mid(1, url.size() - 2);
    parsed.files = record.data.files;
    parsed.modifyTime = record.data.fileModifyTime;
    parsed.taskId = record.data.taskId;
    parsed.effect = record.data.effectInt;
    parsed.clip = QSize(record.data.clipRectW, record.data.clipRectH);
    Keep(parsed);
}

HD3DWpsAreaUnit::Pages HD3DWpsAreaUnit::Snapshot() const
{
    std::lock_guard<std::mutex> guard(pagesMutex);
    return pages;
}

void HD3DWpsAreaUnit::Keep(const Pages &current)
{
    std::lock_guard<std::mutex> guard(pagesMutex);
    pages = current;
}

QString HD3DWpsAreaUnit::PicturePath() const
{
    return Snapshot().picture;
}

bool HD3DWpsAreaUnit::SingleResource()
{
    return stillPicture;
}

int HD3DWpsAreaUnit::Edit()
{
    return HWpsSettingDialog::Edit(&Record(*this));
}

bool HD3DWpsAreaUnit::Reload(bool keepPosition, bool paused)
{
    const bool reloaded = IHD3DAreaUnit::Reload(keepPosition, paused);
    RestartMove();
    vertexBufferDirty = true;
    constantsDirty = true;
    ReapplyCornersAfterReload();
    return reloaded;
}

void HD3DWpsAreaUnit::ResetAreaSize()
{
    const SIZE content = GetAreaTexSize();
    const int count = GetSourceFileSize();
    if (!Paged() || count < 1) {
        ResetAreaSizeTo(content.cx, content.cy);
        return;
    }
    const int effect = Record(*this).data.effectInt;
    if (effect >= 0 && effect <= 2)
        ResetAreaSizeTo(content.cx / count, content.cy);
    else if (VerticalMove(effect))
        ResetAreaSizeTo(content.cx, content.cy / count);
    else
        ResetAreaSizeTo(content.cx, content.cy);
}

void HD3DWpsAreaUnit::UpdateTextrueThreadRunning()
{
    const Pages current = Snapshot();
    if (current.picture.isEmpty())
        return;
    if (!QFileInfo::exists(current.source))
        ReportSourceState(HSourceState::Missing, current.source);
    if (HPicturePlayer::IsGif(current.picture))
        HPicturePlayer(*this).PlayGif(current.picture);
    else if (current.files.isEmpty())
        HPicturePlayer(*this).ShowStill(current.picture);
    else
        PageLoop();
}

void HD3DWpsAreaUnit::UpdateTextrueThreadClosing()
{
    { std::lock_guard<std::mutex> guard(pollMutex); }
    pollWake.notify_all();
}

void HD3DWpsAreaUnit::PageLoop()
{
    SourceStamp previous;
    while (UpdateSubTextureThreadState()) {
        // Each pass starts from what the record said when it was last parsed and
        // what the loop learnt since.
        Pages current = Snapshot();
        // A new pass builds the strip of the current pages; the page count, the
        // page shown and its place in the strip follow it there.
        UpdatePageTextures(current.files, VerticalMove(current.effect));
        PostNewPages(current.files);
        for (;;) {
            const SourceStamp seen = StampOf(current.source);
            if (NeedsConversion(current, seen, previous))
                ConvertAgain(current, seen, seen == previous);
            previous = seen;
            // Asked before the pages: a conversion that has ended lists its pages by then.
            const bool ended = !current.requests.empty() && pageSource->Ended(current.requests.back().task);
            const HDocumentConverter::PageList found = pageSource->Pages(current.resourceId);
            if (!found.files.isEmpty() && found.files != current.files) {
                current.files = found.files;
                current.unreadable = false;
                // Pages another one asked for are shown; whoever asked stores them.
                if (TakeAnswer(current, found.taskId))
                    PostConversion(current);
                Keep(current);
                break;
            }
            if (ended) {
                // Conversions run in the order asked: all have run, and none made new pages.
                current.unreadable = found.taskId != current.requests.back().task;
                current.requests.clear();
                current.askedGaveNoPages = true;
            }
            ReportSourceState(SourceStateOf(current, seen), current.source);
            if (!Poll())
                break;
        }
    }
}

bool HD3DWpsAreaUnit::Poll()
{
    std::unique_lock<std::mutex> lock(pollMutex);
    pollWake.wait_for(lock, pollInterval, [this] { return !UpdateSubTextureThreadState(); });
    return UpdateSubTextureThreadState();
}

bool HD3DWpsAreaUnit::SourceStamp::operator==(const SourceStamp &other) const
{
    return modified == other.modified && size == other.size && msecs == other.msecs;
}

HD3DWpsAreaUnit::SourceStamp HD3DWpsAreaUnit::StampOf(const QString &source)
{
    const QFileInfo info(source);
    if (!info.exists())
        return {};
    const QDateTime modified = info.lastModified();
    return {modified.toString(kTimeFormat), info.size(), modified.toMSecsSinceEpoch()};
}

bool HD3DWpsAreaUnit::NeedsConversion(const Pages &current, const SourceStamp &seen, const SourceStamp &previous)
{
    // A source that cannot be read has no time: there is nothing to convert, and
    // an empty stored time would never ask for a conversion again.
    if (current.modifyTime.isEmpty() || seen.modified.isEmpty())
        return false;
    // Nothing asked yet: the stored time tells, and so do stored pages that are
    // gone, replaced by a conversion whose result the record never got.
    if (current.asked.modified.isEmpty())
        return seen.modified != current.modifyTime || AnyPageMissing(current.files);
    // Changed in any way since it was asked for: the conversion may have read it
    // half written, and the record's time cannot tell within its second.
    if (seen != current.asked)
        return true;
    // Asked for while it was changing and made no pages: now that the source has
    // stood still for a poll it is whole, and worth one more conversion.
    return current.askedGaveNoPages && !current.askedWhole && seen == previous;
}

HSourceState HD3DWpsAreaUnit::SourceStateOf(const Pages &current, const SourceStamp &seen)
{
    if (seen.modified.isEmpty())
        return HSourceState::Missing;
    return current.unreadable ? HSourceState::Unreadable : HSourceState::Playable;
}

bool HD3DWpsAreaUnit::AnyPageMissing(const QStringList &files)
{
    return std::any_of(files.begin(), files.end(), [](const QString &file) { return !QFileInfo::exists(file); });
}

void HD3DWpsAreaUnit::ConvertAgain(Pages &current, const SourceStamp &seen, bool whole)
{
    HLogger::Instance()->log(HLogLevel::Info,
                             "Document {} changed ({} -> {}) or its pages are gone: converting it again",
                             current.source.toStdString(), current.modifyTime.toStdString(),
                             seen.modified.toStdString());
    const QString source = HPicturePlayer::PathOf(current.source);
    const int task =
        pageSource->Convert(source, HTools::DocumentPagesFolder(), current.resourceId, current.clip, current.taskId);
    current.requests.push_back({task, seen.modified});
    current.asked = seen;
    current.askedWhole = whole;
    current.askedGaveNoPages = false;
    Keep(current);
}

bool HD3DWpsAreaUnit::TakeAnswer(Pages &current, int task)
{
    std::vector<Request> &requests = current.requests;
    const auto answered =
        std::find_if(requests.begin(), requests.end(), [task](const Request &request) { return request.task == task; });
    if (answered == requests.end())
        return false;
    current.modifyTime = answered->time;
    current.taskId = answered->task;
    // An older request ended before this one, its pages replaced or never made.
    requests.erase(requests.begin(), answered + 1);
    return true;
}

void HD3DWpsAreaUnit::PostNewPages(const QStringList &files)
{
    QMetaObject::invokeMethod(
        this,
        [this, files] {
            HWpsResourceFile &record = Record(*this);
            if (record.data.files != files) {
                HDocumentPages::Take(record.data, files);
                HDocumentPages::Take(record.IHResourceFile::data, files);
            }
            // The area's row shows the first page of what plays, also after a
            // conversion whose pages the record took just before.
            GetState()->thumbnail = record.data.thumbnail;
            DirectX::XMFLOAT4X4 corners = GetVertex();
            UpdateAreaSize(&corners, true, false);
        },
        Qt::QueuedConnection);
}

void HD3DWpsAreaUnit::PostConversion(const Pages &converted)
{
    QMetaObject::invokeMethod(
        this,
        [this, converted] {
            HWpsResourceFile &record = Record(*this);
            for (IHResourceFileDetailData *detail : {static_cast<IHResourceFileDetailData *>(&record.data),
                                                     &record.IHResourceFile::data}) {
                HDocumentPages::Take(*detail, converted.files);
                detail->fileModifyTime = converted.modifyTime;
                detail->taskId = converted.taskId;
            }
            if (!record.Save(converted.lmprPath)) {
                HLogger::Instance()->log(HLogLevel::Error, "Could not save {} after converting {} again",
                                         converted.lmprPath.toStdString(), converted.source.toStdString());
                return;
            }
            emit ResourceFileRewrittenSignal(record.id);
        },
        Qt::QueuedConnection);
}

} // namespace Lumo
