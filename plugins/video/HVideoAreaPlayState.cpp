/*
 * Keeps one video area's row in step with the area's state and turns clicks and drags into
 * commands. OnInit fills the row from the resource file; AreaStateChanged then compares a reported
 * record with the current one, updates the widgets and stores it. Commands go the other way: the
 * current record is copied over the transcript, changed there and sent with UpdateDataToArea, so a
 * command leaves the current record as last reported. Slider changes made by code and by the user
 * arrive in the same slot, which has to tell them apart before it seeks.
 */
#include "HVideoAreaPlayState.h"

#include "HVideoAreaStateModel.h"
#include "HVideoAreaAttribute.h"
#include "HVideoImageButton.h"
#include "HVideoSource.h"

#include "areapanels/LumoOverlay.h"
#include "areapanels/RowDisplay.h"
#include "resources/HVideoResourceFile.h"

#include <HStringHelper.h>
#include <QAction>
#include <QCheckBox>
#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>

#include <cmath>
#include <cstdlib>

using Lumo::HStringHelper;
using Lumo::HVideoAreaStateModel;

namespace {

constexpr int kNameWidth = 250;
constexpr int kSeekStep = 600; // ms of slider travel between two seeks of one drag
enum ButtonState { Paused = 1, Playing = 2 };

} // namespace

HVideoAreaPlayState::HVideoAreaPlayState(QWidget *parent)
    : IHAreaPlayState(Lumo::LUMOOVERLAY, parent)
{
    // Both records must be of the video kind: Current() and Transcript() cast them without a
    // check.
    m_currentState = std::make_unique<HVideoAreaStateModel>();
    m_transcriptState = std::make_unique<HVideoAreaStateModel>();
    m_attribute = new HVideoAreaAttribute(nullptr);
    m_attribute->hide();
    m_restoreState = std::make_unique<Lumo::IHAreaStateModel>();
    form.Build(this);
    // Slots are matched by object name, so the form has to be built, and its widgets named, before
    // this call.
    QMetaObject::connectSlotsByName(this);
    m_sliderFree = true;
    // -1: neither paused nor playing until the engine reports.
    m_currentState->playState = -1;
    form.horizontalSlider->installEventFilter(this);
    installEventFilter(this);
}

HVideoAreaPlayState::~HVideoAreaPlayState() = default;

HVideoAreaStateModel &HVideoAreaPlayState::Current() const
{
    return static_cast<HVideoAreaStateModel &>(*m_currentState);
}

HVideoAreaStateModel &HVideoAreaPlayState::Transcript() const
{
    return static_cast<HVideoAreaStateModel &>(*m_transcriptState);
}

void HVideoAreaPlayState::SetName(QString)
{
    // The row shows the resource's name from OnInit, or the alias.
}

void HVideoAreaPlayState::SetAliasName(QString alias)
{
    m_aliasName = alias;
    ShowName(alias);
}

// Replaces the whole time text, which stands until the next ShowPosition writes over it.
void HVideoAreaPlayState::SetPlayDuration(qint64 ms)
{
    form.labelPlayDuration->setText(HStringHelper::MillisecondToStringShort(ms, true));
}

bool HVideoAreaPlayState::isChecked()
{
    return form.checkBox->isChecked();
}

void HVideoAreaPlayState::SetChecked(bool checked)
{
    form.checkBox->setChecked(checked);
}

void HVideoAreaPlayState::UpdateUILang()
{
    IHAreaPlayState::UpdateUILang();
    ShowPosition(form.horizontalSlider->value());
}

void HVideoAreaPlayState::OnInit(QString lmprFile, QSize rowSize, QSize thumbSize)
{
    // The panel's alias reaches SetAliasName through the base's Init.
    m_muteAction->setVisible(true);
    // Wired before the record is loaded, so the action is connected even if the resource file
    // fails to load.
    connect(m_muteAction, &QAction::triggered, this, [this] {
        auto *panel = static_cast<HVideoAreaAttribute *>(m_attribute.data());
        if (!panel)
            return;
        panel->SwitchMute();
        // The mark is taken from the panel after the switch, so it shows the panel's state and not
        // the action's own toggle.
        m_muteAction->setChecked(panel->IsMute());
    });
    Lumo::HVideoResourceFile record;
    if (!record.Load(lmprFile))
        return;
    m_name = record.name;
    m_resourceId = record.id;
    setFixedHeight(rowSize.height());
    ShowName(m_name);
    form.horizontalSlider->setRange(0, int(record.data.duration));
    form.imageWidget->setFixedSize(thumbSize);
    ShowThumbnail(record.data.thumbnail, record.data.file, record.data.PluginSubType(), thumbSize);
    form.labelImg->setImage(Playing);
    connect(form.labelImg, &HVideoImageButton::playButtonClicked, this, &HVideoAreaPlayState::StartPause_clicked);
    m_durationText = HStringHelper::MillisecondToStringShort(record.data.duration, true);
    ShowPosition(0);
}

void HVideoAreaPlayState::ShowThumbnail(const QString &thumbnail, const QString &file, int subType,
                                        const QSize &thumbSize)
{
    if (!QFileInfo::exists(thumbnail)) {
        // A video file loads as an empty picture: the button stays blank.
        const QPixmap picture(file);
        // Centres the picture at its own size: one 100 wide in a thumbnail 160 wide starts at x =
        // 30, and one wider than the thumbnail starts at a negative x.
        form.labelImg->setGeometry((thumbSize.width() - picture.width()) / 2,
                                   (thumbSize.height() - picture.height()) / 2, picture.width(), picture.height());
        form.labelImg->setImage(picture);
        return;
    }
    form.labelImg->setFixedSize(thumbSize);
    form.labelImg->move(0, 0);
    if (Lumo::HVideoSource::PlaysNoFile(subType)) // an SVG icon
        SetSvgThumbnail(thumbnail, form.labelImg->GetLabel(), form.labelImg->size(), 0, true);
    else
        form.labelImg->setImage(QPixmap(thumbnail).scaled(form.labelImg->size(), Qt::KeepAspectRatio));
}

void HVideoAreaPlayState::ShowName(const QString &name)
{
    form.labelName->setText(HStringHelper::GetElidedText(name, form.labelName->font(), kNameWidth));
    form.labelName->setToolTip(name);
}

void HVideoAreaPlayState::ShowPosition(int ms)
{
    form.labelPlayDuration->setText(RowDisplay::Played(Current().sourceState, ms, m_durationText));
}

void HVideoAreaPlayState::AreaStateChanged(Lumo::IHAreaStateModel *newState, Lumo::IHAreaStateModel *)
{
    const auto *fresh = dynamic_cast<HVideoAreaStateModel *>(newState);
    if (!fresh)
        return;
    HVideoAreaStateModel &current = Current();
    // NaN compares unequal, so a length that is not a number counts as changed.
    if (!(fresh->mediaDuration == current.mediaDuration)) {
        form.horizontalSlider->setRange(0, int(fresh->mediaDuration));
        m_durationText = HStringHelper::MillisecondToStringShort(qint64(fresh->mediaDuration), true);
    }
    const bool playable = fresh->sourceState == Lumo::HSourceState::Playable;
    const bool sourceStateChanged = fresh->sourceState != current.sourceState;
    if (sourceStateChanged) {
        // Stored ahead of the rest of the record: setValue below ends in ShowPosition, which would
        // otherwise word the text for the old source state.
        current.sourceState = fresh->sourceState;
        form.horizontalSlider->setEnabled(playable);
    }
    // While the slider is not free, its handle and the icon are left alone, but the record is
    // still taken over below.
    if (m_sliderFree) {
        // A change of source state sets the handle even at unchanged progress: an unplayable
        // source goes to 0, and one that becomes playable gets its position back.
        if (fresh->playProgress != current.playProgress || sourceStateChanged)
            form.horizontalSlider->setValue(playable ? int(fresh->playProgress) : 0);
        form.labelImg->setImage(fresh->playState == 1 ? Paused : Playing);
    }
    current = *fresh;
    // setValue signals nothing when the value stays the same, so the text is written here as well.
    if (sourceStateChanged)
        ShowPosition(form.horizontalSlider->value());
}

void HVideoAreaPlayState::StartPause_clicked()
{
    Transcript() = Current();
    // State 0 plays and 1 pauses, so each becomes the other; the initial -1 becomes 0, which makes
    // a first click a play command.
    m_transcriptState->playState = m_transcriptState->playState == 0 ? 1 : 0;
    qDebug() << "[StartPause_clicked]" << int(m_transcriptState->playState);
    UpdateDataToArea();
    form.labelImg->setImage(m_transcriptState->playState == 0 ? Playing : Paused);
}

void HVideoAreaPlayState::on_horizontalSlider_valueChanged(int value)
{
    ShowPosition(value);
    // No seek leaves while the slider is free, as during AreaStateChanged's own setValue, nor for
    // a value equal to the reported position, nor without keyboard focus.
    if (m_sliderFree || value == int(Current().playProgress) || !form.horizontalSlider->hasFocus())
        return;
    // Both distances must stay within 600 to hold a seek back. With the press and last value at
    // 10000, 10500 is only remembered; 10700 is 200 from the last value but 700 from the press
    // point, so it seeks.
    if (std::abs(value - lastSliderValue) <= kSeekStep && std::abs(value - pressSliderValue) <= kSeekStep) {
        lastSliderValue = value;
        return;
    }
    Seek(value);
}

void HVideoAreaPlayState::Seek(int value)
{
    // The copy comes first because it overwrites the whole transcript; the progress flag is set on
    // the outgoing record and not on the current one.
    Transcript() = Current();
    Transcript().playProgress = value;
    m_transcriptState->position = value;
    m_transcriptState->progressChanged = true;
    UpdateDataToArea();
    // A seek caused by the last value alone keeps the press point: with press 5000 and last 4000,
    // a value of 5100 seeks but the point stays at 5000.
    if (std::abs(value - pressSliderValue) > kSeekStep)
        pressSliderValue = value;
    lastSliderValue = value;
}

bool HVideoAreaPlayState::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the press before the slider does, so this is the value from before the press
    // can move the handle.
    if (watched == form.horizontalSlider && event->type() == QEvent::MouseButtonPress)
        pressSliderValue = form.horizontalSlider->value();
    return IHAreaPlayState::eventFilter(watched, event);
}
