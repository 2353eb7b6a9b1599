/*
 * Keeps a video area's property panel and its state record in step. A refresh arrives in
 * OnRefreshInfo, which takes the record into m_currentState and shows it, leaving several widgets
 * alone while they have the focus. An edit goes the other way: the transcript is overwritten from
 * the current state, the edited fields are changed and UpdateDataToArea is called. Fetching the
 * transcript again before that call would discard the edit.
 */
#include "HVideoAreaAttribute.h"

#include "HVideoAreaStateModel.h"
#include "HVideoSource.h"

#include "areapanels/LumoOverlay.h"

#include <HStringHelper.h>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QSlider>
#include <QSpinBox>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>
#include <QtDebug>

using Lumo::HStringHelper;
using Lumo::HVideoAreaStateModel;
using Lumo::IHAreaStateModel;

namespace {

constexpr char kContext[] = "HVideoAreaAttribute";
constexpr int kLargestSize = 65536;
// Index of the item that InitAttribute appends, which relies on the shared form supplying exactly
// two play modes before it. A count above 2 therefore means that the item is still there.
constexpr int kRepeatCountItem = 2;
// After the refresh that took the play setting, the end mode is chosen as an
// operator would choose it, so that its handler sends the record once.
constexpr int kEndModeDelayMs = 10;
constexpr qint64 kDefaultLiveDuration = 60000;
const char *const kRepeatCountText = QT_TRANSLATE_NOOP("HVideoAreaAttribute", "Repeat Count");
const char *const kVolumeProperty = "volume";

// The desktop and a capture device play for as long as they are given.
bool CapturesItsSource(int kind)
{
    return kind == Lumo::HVideoSource::Desktop || kind == Lumo::HVideoSource::CaptureDevice;
}

} // namespace

HVideoAreaAttribute::HVideoAreaAttribute(QWidget *parent)
    : IHAreaAttribute(Lumo::LUMOOVERLAY, parent)
{
    BuildSharedForm();
    // All three records must be of the video type, because Current and Transcript downcast without
    // a check, and they must exist before Current is used below.
    m_currentState = std::make_unique<HVideoAreaStateModel>();
    m_transcriptState = std::make_unique<HVideoAreaStateModel>();
    m_restoreState = std::make_unique<HVideoAreaStateModel>();
    // So that the first refresh writes these four even at their default values.
    m_currentState->offsetX = -1;
    m_currentState->width = -1;
    m_currentState->angle = -1.0f;
    Current().volume = -1;
    InitAttribute();
    Find<QWidget>("toolButtonLockSize")->hide();
}

HVideoAreaAttribute::~HVideoAreaAttribute()
{
    // The pool's task emits from this panel.
    m_playModeSend.waitForFinished();
}

HVideoAreaStateModel &HVideoAreaAttribute::Current() const
{
    return static_cast<HVideoAreaStateModel &>(*m_currentState);
}

HVideoAreaStateModel &HVideoAreaAttribute::Transcript()
{
    // Each call starts again from the current state, so keep the returned reference while changing
    // several fields.
    return static_cast<HVideoAreaStateModel &>(*GetTranscriptState());
}

void HVideoAreaAttribute::InitAttribute()
{
    Init();
    Find<QSpinBox>("spinBoxVolume")->setRange(0, 100);
    Find<QSlider>("horizontalSliderAttrVolume")->setRange(0, 100);
    Find<QSpinBox>("width")->setRange(0, kLargestSize);
    Find<QSpinBox>("height")->setRange(0, kLargestSize);
    auto *playMode = Find<QComboBox>("playModeComBox");
    playMode->addItem(QCoreApplication::translate(kContext, kRepeatCountText));
    ApplySectionTexts(kContext);
    Find<QWidget>("volumeWidget")->show();
    Find<QSpinBox>("spinBoxTimes")->setValue(1);
    for (const char *hidden : {"showPageNumWidget", "SkipNumberWidget", "timesSelectFrame", "PlayDurationWidget",
                               "AliasNameLabel"})
        Find<QWidget>(hidden)->hide();
}

IHAreaStateModel *HVideoAreaAttribute::GetTranscriptState()
{
    if (m_currentState && m_transcriptState)
        static_cast<HVideoAreaStateModel &>(*m_transcriptState) = Current();
    return m_transcriptState.get();
}

void HVideoAreaAttribute::OnRefreshInfo(QString name, IHAreaStateModel *state)
{
    // A null state or another kind's record leaves the panel untouched.
    const auto *fresh = dynamic_cast<const HVideoAreaStateModel *>(state);
    if (!fresh)
        return;
    // A copy, because Current() is overwritten below while the volume, the repeat count and the
    // play setting still need the old values.
    const HVideoAreaStateModel previous = Current();
    DropRepeatCountForLiveSources(fresh->resourceSubType);
    IHAreaAttribute::OnRefreshInfo(name, state);
    // Assigned after the base's refresh, so that the base can still compare with the old record,
    // as the -1 values set in the constructor require.
    Current() = *fresh;
    if (fresh->volume != previous.volume)
        ShowVolume(fresh->volume);
    // While the end mode has the focus the flag stays unset, so a later refresh tries again; once
    // it is set, refreshes no longer overwrite the play setting.
    if (!Find<QWidget>("finishPlayModeCombox")->hasFocus() && !m_finishModeSynced)
        InitPlaySetting(*fresh, previous.mediaDuration);
    auto *times = Find<QSpinBox>("spinBoxTimes");
    if (fresh->playTimesNum != previous.playTimesNum && !times->hasFocus())
        times->setValue(fresh->playTimesNum);
}

void HVideoAreaAttribute::DropRepeatCountForLiveSources(int subType)
{
    auto *playMode = Find<QComboBox>("playModeComBox");
    // The count test makes repeated refreshes harmless: after the first removal two items remain
    // and nothing more is taken out.
    if (Lumo::HVideoSource::PlaysNoFile(subType) && playMode->count() > kRepeatCountItem)
        playMode->removeItem(kRepeatCountItem);
}

// Left empty because this panel takes its play setting through InitPlaySetting instead.
void HVideoAreaAttribute::RefreshPlaySetting(const IHAreaStateModel &, const IHAreaStateModel &)
{
}

void HVideoAreaAttribute::InitPlaySetting(const HVideoAreaStateModel &state, double oldMediaDuration)
{
    // Copied by value, as the state may be gone when the timer fires. Passing this as the timer's
    // context drops the call if the panel is destroyed first.
    const int endMode = state.playFinishMode;
    QTimer::singleShot(kEndModeDelayMs, this,
                       [this, endMode] { Find<QComboBox>("finishPlayModeCombox")->setCurrentIndex(endMode); });
    if (!Find<QWidget>("dateTimeEdit")->hasFocus()) {
        const qint64 shown = ShownDuration(state);
        ShowDuration(shown);
        qDebug() << "[playMode init]" << m_shownName << state.playingTime << state.mediaDuration << oldMediaDuration
                 << state.duration;
    }
    m_finishModeSynced = true;
}

qint64 HVideoAreaAttribute::ShownDuration(const HVideoAreaStateModel &state) const
{
    // The order of the tests matters. A playingTime of 500 shows 1000 whatever the rest says.
    // After that a duration of 0 or exactly 60000 counts as not chosen: for a file with
    // playingTime 95000, a duration of 30000 shows 30000 while 0 shows 95000.
    if (state.playingTime < 1000)
        return 1000;
    if (state.duration != 0 && state.duration != kDefaultLiveDuration)
        return qint64(state.duration);
    if (Lumo::HVideoSource::PlaysNoFile(state.resourceSubType))
        return kDefaultLiveDuration;
    return state.playingTime;
}

bool HVideoAreaAttribute::CapturesLive() const
{
    return CapturesItsSource(Current().resourceSubType);
}

void HVideoAreaAttribute::ShowDuration(qint64 ms)
{
    Find<QDateTimeEdit>("dateTimeEdit")->setTime(HStringHelper::MillisecondToQTime(ms));
}

void HVideoAreaAttribute::OnUpdateUILang()
{
    IHAreaAttribute::OnUpdateUILang();
    auto *playMode = Find<QComboBox>("playModeComBox");
    // The item may have been removed for a live source, so it is only retranslated while present.
    if (playMode->count() > kRepeatCountItem)
        playMode->setItemText(kRepeatCountItem, QCoreApplication::translate(kContext, kRepeatCountText));
}

void HVideoAreaAttribute::SwitchMute()
{
    m_muted = !m_muted;
    auto *slider = Find<QSlider>("horizontalSliderAttrVolume");
    // Without the focus, on_spinBoxVolume_valueChanged ignores changes, so the volume shown after
    // muting is not taken for an edit by that handler.
    Find<QWidget>("spinBoxVolume")->clearFocus();
    slider->clearFocus();
    HVideoAreaStateModel &transcript = Transcript();
    if (m_muted) {
        // The slider itself remembers the volume: muting at 70 stores 70 and sends 0, and the next
        // call sends 70 again.
        slider->setProperty(kVolumeProperty, transcript.volume);
        transcript.volume = 0;
    } else {
        transcript.volume = slider->property(kVolumeProperty).toInt(); // 0 when never muted
    }
    UpdateDataToArea();
}

bool HVideoAreaAttribute::IsMute() const
{
    return m_muted;
}

void HVideoAreaAttribute::RestoreDefaultState()
{
    RestoreState();
}

void HVideoAreaAttribute::on_horizontalSliderAttrVolume_valueChanged(int value)
{
    // Dragging to 0 counts as muting, so the next SwitchMute unmutes.
    m_muted = value < 1;
    EditVolume<HVideoAreaStateModel>(Find<QWidget>("horizontalSliderAttrVolume"), value);
}

void HVideoAreaAttribute::on_spinBoxVolume_valueChanged(int value)
{
    auto *box = Find<QWidget>("spinBoxVolume");
    if (!box->hasFocus())
        return;
    m_muted = value < 1;
    EditVolume<HVideoAreaStateModel>(box, value);
}

void HVideoAreaAttribute::on_spinBoxTimes_valueChanged(int value)
{
    GetTranscriptState()->playTimesNum = value;
    UpdateDataToArea();
}

void HVideoAreaAttribute::on_dateTimeEdit_dateTimeChanged(const QDateTime &dateTime)
{
    auto *editor = Find<QDateTimeEdit>("dateTimeEdit");
    const QTime time = dateTime.time();
    // Reacts only to the operator's own edits; a time set by a refresh while the editor lacks the
    // focus is not sent back.
    if (!editor->hasFocus() || !time.isValid())
        return;
    int ms = DurationMs(time);
    IHAreaStateModel *transcript = GetTranscriptState();
    // ShowDuration below sets the editor's time, which would enter this handler again without the
    // blocker.
    const QSignalBlocker blocker(editor);
    // With a playingTime of 95000, an entry of 120000 is cut to 95000 in both the editor and the
    // record; a captured source has no such limit.
    if (!CapturesLive() && ms > transcript->playingTime) {
        // A file plays no longer than its content.
        ms = transcript->playingTime;
        ShowDuration(ms);
    }
    // Comes after the cut, so a file whose playingTime is 0 also ends up with 1000.
    if (ms == 0) {
        ms = 1000;
        ShowDuration(ms);
    }
    transcript->playMode = Find<QComboBox>("playModeComBox")->currentIndex();
    transcript->playFinishMode = Find<QComboBox>("finishPlayModeCombox")->currentIndex();
    transcript->duration = ms;
    UpdateDataToArea();
}

void HVideoAreaAttribute::SendPlayModeChange()
{
    // Taken here: the task reads nothing the GUI thread goes on editing. The
    // row's queued connection delivers the record on the GUI thread.
    const int areaId = m_transcriptState->areaId;
    // Taken from the member and not through GetTranscriptState, which would overwrite the pending
    // edit with the current state. The raw pointers stay valid because the destructor waits for
    // the task.
    IHAreaStateModel *transcript = m_transcriptState.get();
    IHAreaStateModel *restore = m_restoreState.get();
    // Lets the previous send end first, so two never overlap and the one future kept here covers
    // everything the destructor has to wait for. The calling thread blocks meanwhile.
    m_playModeSend.waitForFinished();
    m_playModeSend = QtConcurrent::run(QThreadPool::globalInstance(), [this, areaId, transcript, restore] {
        emit UpdateAreaStateSignal(areaId, transcript, restore);
    });
}

double HVideoAreaAttribute::DurationFallback() const
{
    return m_currentState->playingTime;
}
