/*
 * Runs one playlist entry's row: it fills the form from the entry's resource file, shows the
 * position it is told, and passes clicks and slider moves on. Init must come first, since it sets
 * the duration text and item id that later calls print or send. Positions arrive through
 * setPlayingTime or AreaStateChanged, and both move the slider, whose valueChanged slot rewrites
 * the time label. Clicks and slider releases go outwards, by signal or through the parent area row
 * found in the tree.
 */
#include "IHSubAreaPlayState.h"

#include "HStringHelper.h"
#include "IHAreaStateModel.h"
#include "areapanels/IHAreaPlayState.h"
#include "areapanels/RowDisplay.h"
#include "resources/IHResourceFile.h"
#include "ui_IHSubAreaPlayState.h"
#include "views/HMenuTranslation.h"

#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <QTreeWidget>

using Lumo::HStringHelper;
using Lumo::IHAreaStateModel;

namespace {

constexpr int kNameWidth = 300;
constexpr int kClickGuardMs = 1000;
// Translation context shared by the slider's tooltip and the menu texts; translations are looked
// up under this exact string.
constexpr char kContext[] = "IHSubAreaPlayState";

// The handle is 16px on an 8px groove, so the -4px margin lets it stand out 4px on either side (4
// + 8 + 4 = 16).
const char kSliderStyle[] =
    "QSlider{background: transparent; border: none;}"
    "QSlider::groove:horizontal{height: 8px; background: #86878D; border-radius: 4px;}"
    "QSlider::sub-page:horizontal{background: #1B8AEC; border-radius: 4px;}"
    "QSlider::handle:vertical{width: 16px; height: 16px; margin: 0 -4px; background: transparent; border: none;"
    " border-radius: 8px;}"
    "QSlider::handle:horizontal{width: 16px; height: 16px; margin: -4px 0; background: transparent; border: none;"
    " border-radius: 8px;}";

} // namespace

IHSubAreaPlayState::IHSubAreaPlayState(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::IHSubAreaPlayState>())
    , m_currentState(std::make_unique<IHAreaStateModel>())
    , m_transcriptState(std::make_unique<IHAreaStateModel>())
    , m_sourceState(Lumo::HSourceState::Playable)
{
    // setupUi also connects the on_horizontalSlider_... slots by name, so renaming the slider or
    // one of those slots silently breaks the link.
    m_ui->setupUi(this);
    // The row filters its own events, which is how eventFilter sees a deferred delete before the
    // row acts on it.
    installEventFilter(this);
}

IHSubAreaPlayState::IHSubAreaPlayState(Lumo::LumoOverlay &, QWidget *parent)
    : QWidget(parent)
    , m_sourceState(Lumo::HSourceState::Playable)
{
    // m_ui and both state records stay null here, so a subclass must fill them before it uses base
    // methods that read them.
    installEventFilter(this);
}

IHSubAreaPlayState::~IHSubAreaPlayState() = default;

void IHSubAreaPlayState::Init(QString lmprFile, QSize rowSize, QSize thumbSize, QString itemId, int durationMs)
{
    m_resourceLmprFile = lmprFile;
    m_itemId = itemId;
    // Set before OnInit, which prints it in the time label.
    m_durationText = HStringHelper::MillisecondToStringShort(durationMs, true);
    m_ui->horizontalSlider->setRange(0, durationMs);
    // Takes the slider away from the operator; setValue still moves it.
    m_ui->horizontalSlider->setEnabled(false);
    m_ui->horizontalSlider->setStyleSheet(QString::fromLatin1(kSliderStyle));
    OnInit(lmprFile, rowSize, thumbSize);
}

void IHSubAreaPlayState::SetName(QString name)
{
    m_name = name;
    m_ui->labelName->setText(HStringHelper::GetElidedText(name, m_ui->labelName->font(), kNameWidth));
    m_ui->labelName->setToolTip(name);
}

void IHSubAreaPlayState::SetPlayDuration(qint64 ms)
{
    m_ui->labelPlayDuration->setText(HStringHelper::MillisecondToStringShort(ms, true));
}

void IHSubAreaPlayState::SetImage(QString)
{
}

void IHSubAreaPlayState::UpdateUILang()
{
}

int IHSubAreaPlayState::GetIHAreaIndex()
{
    return m_currentState->index;
}

QMenu *IHSubAreaPlayState::GetIHAreaMenu()
{
    return nullptr;
}

QString IHSubAreaPlayState::GetName()
{
    return m_name;
}

QString IHSubAreaPlayState::ResourceId()
{
    return m_resourceId;
}

QString IHSubAreaPlayState::GetResourceLmprFile()
{
    return m_resourceLmprFile;
}

bool IHSubAreaPlayState::eventFilter(QObject *watched, QEvent *event)
{
    // Swallowing the event makes deleteLater() on the row do nothing, while a plain delete still
    // works.
    if (watched == this && event->type() == QEvent::DeferredDelete)
        return true;
    return QWidget::eventFilter(watched, event);
}

void IHSubAreaPlayState::setImage(HPlayListSubImageButton::HPlayListItemState state)
{
    // The refused state is not kept for later, so the caller has to send it again once the guard
    // has ended.
    if (m_clickGuard == 1)
        return;
    m_ui->labelImg->setImage(state);
}

void IHSubAreaPlayState::setPlayingTime(int ms)
{
    if (ms < 0)
        return;
    m_ui->labelPlayDuration->setText(RowDisplay::Played(m_sourceState, ms, m_durationText));
    m_ui->horizontalSlider->setValue(ms);
    // Kept unclamped, though the slider stops at its range. Any value but 0 also sends later
    // clicks to sigStatusChanged instead of the area row.
    m_playingTime = ms;
}

void IHSubAreaPlayState::setSourceState(Lumo::HSourceState sourceState)
{
    if (sourceState == m_sourceState)
        return;
    m_sourceState = sourceState;
    // Reuses the last position, so a source that becomes playable again shows its time at once,
    // without waiting for setPlayingTime.
    m_ui->labelPlayDuration->setText(RowDisplay::Played(m_sourceState, m_playingTime, m_durationText));
}

void IHSubAreaPlayState::ShowThumbnail(const QString &path)
{
    if (path.isEmpty() || path == m_currentState->thumbnail)
        return;
    // Remembered so that a repeat of the same path is not loaded again, and so that
    // AreaStateChanged compares with the picture now shown.
    m_currentState->thumbnail = path;
    RowDisplay::ShowThumbnail(m_ui->labelImg, path);
}

void IHSubAreaPlayState::SetTreeWidgetItem(QTreeWidgetItem *item)
{
    m_parentTreeItem = item;
}

void IHSubAreaPlayState::SetTreeWidget(QTreeWidget *tree)
{
    m_tree = tree;
}

void IHSubAreaPlayState::UpdateDataToArea()
{
    // The receiver gets a pointer to the row's own record, which the next drag step overwrites and
    // which dies with the row.
    emit UpdateAreaStateSignal(m_transcriptState->areaId, m_transcriptState.get());
}

void IHSubAreaPlayState::play()
{
    // Takes the whole click path, so it also starts the guard, and setImage is ignored for the
    // next second.
    playButtonClicked(HPlayListSubImageButton::HPLAYLIST_PLAYING);
}

void IHSubAreaPlayState::UpdateMenuLang(QMenu *menu)
{
    // Menus handed to the callback come back through this virtual method, so a subclass's override
    // handles them too.
    HMenuTranslation::Retranslate(menu, kContext, [this](QMenu *linked) { UpdateMenuLang(linked); });
}

void IHSubAreaPlayState::OnInit(QString lmprFile, QSize rowSize, QSize thumbSize)
{
    m_ui->checkBox->hide();
    setFixedHeight(rowSize.height());
    m_ui->imageWidget->setFixedSize(thumbSize);
    m_ui->labelImg->setFixedSize(thumbSize);
    m_ui->labelImg->move(0, 0);
    // Each run adds another connection, so OnInit must run only once per row, or one click would
    // arrive twice.
    connect(m_ui->labelImg, SIGNAL(playButtonClicked(HPlayListSubImageButton::HPlayListItemState)), this,
            SLOT(playButtonClicked(HPlayListSubImageButton::HPlayListItemState)));

    Lumo::IHResourceFile record;
    // On failure the row keeps its size and working button, but name, picture and time label stay
    // as the form made them.
    if (!record.Load(lmprFile))
        return;
    // An entry without a thumbnail is still named.
    if (QFileInfo::exists(record.data.thumbnail))
        RowDisplay::ShowThumbnail(m_ui->labelImg, record.data.thumbnail);
    SetName(record.name);
    m_ui->labelPlayDuration->setText(RowDisplay::Progress(0, m_durationText));
}

// Redraws just what differs from m_currentState, so the copy into it has to stay the last step.
void IHSubAreaPlayState::AreaStateChanged(IHAreaStateModel *state)
{
    IHAreaStateModel &cur = *m_currentState;
    // Duration goes before position because the slider clamps to its range: with an old range of
    // 5000, a position of 8000 in a new duration of 10000 would stop at 5000.
    if (!qFuzzyCompare(state->duration, cur.duration)) {
        m_ui->horizontalSlider->setRange(0, int(state->duration));
        m_durationText = HStringHelper::MillisecondToStringShort(qint64(state->duration), true);
    }
    // While the operator holds the handle, reported positions must not pull it away.
    if (m_sliderFree && !qFuzzyCompare(state->position, cur.position))
        m_ui->horizontalSlider->setValue(int(state->position));
    if (state->name != cur.name) {
        const QString elided = HStringHelper::GetElidedText(state->name, m_ui->labelName->font(), kNameWidth);
        m_ui->labelName->setText(elided);
        m_ui->labelName->setToolTip(elided);
    }
    if (state->thumbnail != cur.thumbnail)
        RowDisplay::ShowThumbnail(m_ui->labelImg, state->thumbnail);
    cur = *state;
}

void IHSubAreaPlayState::AreaStateChangedSlot(int, IHAreaStateModel *)
{
    // An entry row keeps no area id (only its entry's text id), so no area's
    // notification is its own; and nothing connects this slot. It accepts none.
}

void IHSubAreaPlayState::on_horizontalSlider_sliderPressed()
{
    m_sliderFree = false;
}

void IHSubAreaPlayState::on_horizontalSlider_sliderReleased()
{
    m_sliderFree = true;
    // The parent row hears only the final value, once per drag; without a parent area row the
    // release has no further effect.
    if (IHAreaPlayState *areaRow = ParentAreaRow())
        areaRow->SetSubItemProgress(m_itemId, m_ui->horizontalSlider->value());
}

void IHSubAreaPlayState::on_horizontalSlider_valueChanged(int value)
{
    m_ui->labelPlayDuration->setText(RowDisplay::Progress(value, m_durationText));
    // Only the operator's drag gets past this: m_sliderFree is true when code moves the slider, so
    // reported positions are not sent back as requests.
    if (m_sliderFree || value == int(m_currentState->position) || !m_ui->horizontalSlider->hasFocus())
        return;
    *m_transcriptState = *m_currentState;
    // Only the copy takes the dragged position; m_currentState keeps the last reported one for the
    // next comparison.
    m_transcriptState->position = value;
    m_transcriptState->progressChanged = true;
    UpdateDataToArea();
}

void IHSubAreaPlayState::SliderMouseMoveSlot(int ms)
{
    m_hoveredPosition = ms;
    m_ui->horizontalSlider->setToolTip(
        RowDisplay::SliderToolTip(kContext, m_hoveredPosition, m_name, m_durationText, m_circulation));
}

void IHSubAreaPlayState::playButtonClicked(HPlayListSubImageButton::HPlayListItemState state)
{
    // Each click guards the button for a second; the first guard to end frees it.
    m_clickGuard = 1;
    // Clicks at 0 and 600 ms start two timers; the first frees the button at 1000 ms, although the
    // second runs until 1600.
    auto *guard = new QTimer(this);
    guard->setObjectName(QStringLiteral("clickGuard"));
    guard->setSingleShot(true);
    connect(guard, &QTimer::timeout, this, [this, guard] {
        m_clickGuard = 0;
        guard->deleteLater();
    });
    guard->start(kClickGuardMs);

    // A position other than 0 marks the entry as the one being played.
    if (m_playingTime != 0) {
        emit sigStatusChanged(state);
    } else if (IHAreaPlayState *areaRow = ParentAreaRow()) {
        areaRow->SetSubItemStatus(m_itemId, state);
    }
}

IHAreaPlayState *IHSubAreaPlayState::ParentAreaRow() const
{
    if (!m_parentTreeItem || !m_tree)
        return nullptr;
    // Looked up afresh on each call; the cast gives null when column 0 holds no widget or one of
    // another class, so callers test the result.
    return qobject_cast<IHAreaPlayState *>(m_tree->itemWidget(m_parentTreeItem, 0));
}
