/*
 * Shows a playlist's state in the shared property form and sends the operator's edits back. A
 * refresh comes in as a playlist record, passes through the base's refresh and becomes the current
 * record. An edit copies that record into the transcript, changes its own fields there and calls
 * UpdateDataToArea, so the request carries the other fields unchanged.
 */
#include "HPlayingListAreaAttribute.h"

#include "HPlayingListAreaStateModel.h"

#include "areapanels/LumoOverlay.h"

#include <HStringHelper.h>
#include <QDateTime>
#include <QSlider>
#include <QSpinBox>
#include <QDateTimeEdit>

using Lumo::HStringHelper;
using Lumo::IHAreaStateModel;

namespace {

constexpr int kLargestSize = 65536;
const QTime kShortestDuration(0, 0, 3);

} // namespace

HPlayingListAreaAttribute::HPlayingListAreaAttribute(QWidget *parent)
    : IHAreaAttribute(Lumo::LUMOOVERLAY, parent)
{
    BuildSharedForm();
    // Playlist records, not base ones: Current() and GetTranscriptState() cast to this type
    // without a check.
    m_currentState = std::make_unique<HPlayingListAreaStateModel>();
    m_transcriptState = std::make_unique<HPlayingListAreaStateModel>();
    m_restoreState = std::make_unique<HPlayingListAreaStateModel>();
    // So that the first refresh writes these four even at their default values.
    Current().volume -= 1;
    m_currentState->angle -= 1.0f;
    m_currentState->offsetX -= 1;
    m_currentState->width -= 1;
    InitControls();
    Find<QWidget>("toolButtonLockSize")->hide();
}

HPlayingListAreaStateModel &HPlayingListAreaAttribute::Current() const
{
    return static_cast<HPlayingListAreaStateModel &>(*m_currentState);
}

void HPlayingListAreaAttribute::InitControls()
{
    Init();
    Find<QSpinBox>("spinBoxVolume")->setRange(0, 100);
    Find<QSlider>("horizontalSliderAttrVolume")->setRange(0, 100);
    Find<QSpinBox>("width")->setRange(0, kLargestSize);
    Find<QSpinBox>("height")->setRange(0, kLargestSize);
    auto *duration = Find<QDateTimeEdit>("dateTimeEdit");
    duration->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    duration->setMinimumTime(kShortestDuration);
    Find<QWidget>("PlayDurationWidget")->show();
    Find<QWidget>("volumeWidget")->show();
    for (const char *hidden : {"showPageNumWidget", "SkipNumberWidget", "AliasNameLabel", "PlayModeWidget", "EndModeWidget"})
        Find<QWidget>(hidden)->hide();
}

IHAreaStateModel *HPlayingListAreaAttribute::GetTranscriptState()
{
    // Assigned through the derived type, so the playlist fields are copied too; changes made to
    // the transcript earlier are lost. The panel keeps ownership.
    if (m_currentState && m_transcriptState)
        static_cast<HPlayingListAreaStateModel &>(*m_transcriptState) = Current();
    return m_transcriptState.get();
}

void HPlayingListAreaAttribute::OnRefreshInfo(QString name, IHAreaStateModel *state)
{
    const auto *fresh = dynamic_cast<const HPlayingListAreaStateModel *>(state);
    // A null state or one of another type changes nothing.
    if (!fresh)
        return;
    // Kept because Current() is overwritten below and the volume test needs the old value.
    const HPlayingListAreaStateModel previous = Current();
    // The shared refresh shows the record's duration: for a playlist, the list's.
    HPlayingListAreaStateModel shown = *fresh;
    shown.duration = fresh->listDuration;
    IHAreaAttribute::OnRefreshInfo(name, &shown);
    // From here duration holds the list's length in the current record too, and edits send it so.
    Current() = shown;
    if (fresh->volume != previous.volume)
        ShowVolume(fresh->volume);
}

void HPlayingListAreaAttribute::on_horizontalSliderAttrVolume_valueChanged(int value)
{
    EditVolume<HPlayingListAreaStateModel>(Find<QWidget>("horizontalSliderAttrVolume"), value);
}

void HPlayingListAreaAttribute::on_spinBoxVolume_valueChanged(int value)
{
    if (value >= 0 && value <= 100)
        EditVolume<HPlayingListAreaStateModel>(Find<QWidget>("spinBoxVolume"), value);
}

void HPlayingListAreaAttribute::on_dateTimeEdit_dateTimeChanged(const QDateTime &dateTime)
{
    const QTime time = dateTime.time();
    // A refresh that changes the time also fires this signal; without the focus test it would go
    // back as an edit and set playingTimeSet.
    if (!Find<QWidget>("dateTimeEdit")->hasFocus() || !time.isValid())
        return;
    const int ms = DurationMs(time);
    // The same time again is no edit: marking it would turn the area's own time into the
    // operator's.
    if (ms == Current().playingTime)
        return;
    auto *transcript = static_cast<HPlayingListAreaStateModel *>(GetTranscriptState());
    transcript->playingTime = ms;
    transcript->playingTimeSet = true;
    UpdateDataToArea();
}

void HPlayingListAreaAttribute::on_finishPlayModeCombox_currentIndexChanged(int index)
{
    GetTranscriptState()->playFinishMode = index;
    UpdateDataToArea();
}

void HPlayingListAreaAttribute::on_playModeComBox_currentIndexChanged(int index)
{
    IHAreaStateModel *transcript = GetTranscriptState();
    // The panel has no count box: a repeat count plays once.
    transcript->playTimesNum = 1;
    transcript->playMode = index;
    UpdateDataToArea();
}
