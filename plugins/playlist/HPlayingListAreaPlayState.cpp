/*
 * Keeps a playlist's row in step with its area and turns clicks and slider moves into requests.
 * OnInit fills the row from the resource file; after that AreaStateChanged compares each arriving
 * state with the current record, updates what differs and stores it. Requests go the other way:
 * the current record is copied into the transcript, changed there and sent by UpdateDataToArea.
 * These handlers leave the current record alone until a state arrives. Item rows are looked up
 * anew in the host's tree at each use.
 */
#include "HPlayingListAreaPlayState.h"

#include "HPlayingListAreaAttribute.h"
#include "HPlayingListAreaStateModel.h"
#include "HPlaylistIcons.h"
#include "HPlaylistTimes.h"

#include "areapanels/HAreaCommand.h"
#include "areapanels/HPlayListImageButton.h"
#include "areapanels/IHSubAreaPlayState.h"
#include "areapanels/LumoOverlay.h"
#include "resources/HPlayingListResourceFile.h"

#include <HStringHelper.h>
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>

using Lumo::HStringHelper;

namespace {

constexpr int kNameWidth = 250;
const QSize kIconSize(24, 24);

} // namespace

HPlayingListAreaPlayState::HPlayingListAreaPlayState(QWidget *parent)
    : IHAreaPlayState(Lumo::LUMOOVERLAY, parent)
{
    HPlaylistIcons::Register();
    form.Build(this);
    expandIcon = QIcon(QStringLiteral(":/images/new/Attribute/btn_expand.svg"));
    hideIcon = QIcon(QStringLiteral(":/images/new/Attribute/btn_hide.svg"));
    m_attribute = new HPlayingListAreaAttribute(nullptr);
    m_attribute->hide();
    // Playlist records, since Current() and Transcript() cast to this type without a check.
    m_currentState = std::make_unique<HPlayingListAreaStateModel>();
    m_transcriptState = std::make_unique<HPlayingListAreaStateModel>();
    m_restoreState = std::make_unique<Lumo::IHAreaStateModel>();
    // -1: no state has arrived yet.
    m_currentState->playState = -1;
    m_sliderFree = true;
    // Last, because it connects only children that exist and are named by now;
    // on_expandToolBtn_released depends on the button from form.Build.
    QMetaObject::connectSlotsByName(this);
}

HPlayingListAreaStateModel &HPlayingListAreaPlayState::Current() const
{
    return static_cast<HPlayingListAreaStateModel &>(*m_currentState);
}

HPlayingListAreaStateModel &HPlayingListAreaPlayState::Transcript() const
{
    return static_cast<HPlayingListAreaStateModel &>(*m_transcriptState);
}

void HPlayingListAreaPlayState::SetName(QString name)
{
    ShowName(name);
}

void HPlayingListAreaPlayState::SetAliasName(QString alias)
{
    m_aliasName = alias;
}

void HPlayingListAreaPlayState::SetPlayDuration(qint64 ms)
{
    form.labelPlayDuration->setText(HStringHelper::MillisecondToStringShort(ms, true));
}

bool HPlayingListAreaPlayState::isChecked()
{
    return form.checkBox->isChecked();
}

void HPlayingListAreaPlayState::SetChecked(bool checked)
{
    form.checkBox->setChecked(checked);
}

QMenu *HPlayingListAreaPlayState::GetIHAreaMenu(MouseRightMenuHandleState state)
{
    QMenu *menu = IHAreaPlayState::GetIHAreaMenu(state);
    m_keepRatioAction->setEnabled(false);
    return menu;
}

void HPlayingListAreaPlayState::initItemConnect()
{
    qDebug() << "[HPlayingListAreaPlayState] initItemConnect";
    // Only the rows, buttons and sliders present now are connected. Call it once for a set of
    // rows: Qt does not merge lambda connections, so a second call would run StartPause_clicked
    // twice per click.
    for (const ItemRow &row : ItemRows()) {
        connect(row.widget, &IHSubAreaPlayState::sigStatusChanged, this, [this](int) { StartPause_clicked(); });
        // An item row asks by its entry's id, which two entries of one resource
        // share; the position goes with the request from the operator's first touch.
        const int position = row.position;
        // Qt emits pressed before clicked, so the position is stored before a handler of the click
        // runs.
        const auto picked = [this, position] { Transcript().subItemIndex = position; };
        for (QAbstractButton *button : row.widget->findChildren<QAbstractButton *>())
            connect(button, &QAbstractButton::pressed, this, picked);
        for (QSlider *slider : row.widget->findChildren<QSlider *>())
            connect(slider, &QSlider::sliderPressed, this, picked);
    }
}

void HPlayingListAreaPlayState::OnInit(QString lmprFile, QSize rowSize, QSize thumbSize)
{
    Lumo::HPlayingListResourceFile record;
    // A file that does not load leaves the row as built, with its play button unconnected.
    if (!record.Load(lmprFile))
        return;
    m_name = record.name;
    m_resourceId = record.id;
    setFixedHeight(rowSize.height());
    ShowName(m_name);
    // The list's length as the area plays it, as its states will report it.
    const qint64 length = HPlaylistTimes(record.data.fileItems).Length();
    // One slider step is one millisecond, so a slider value can go out as playProgress unchanged.
    form.horizontalSlider->setRange(0, int(length));
    form.imageWidget->setFixedSize(thumbSize);
    form.labelImg->setFixedSize(thumbSize);
    form.expandToolBtn->setIcon(expandIcon);
    form.expandToolBtn->setIconSize(kIconSize);
    form.expandToolBtn->show();
    ShowThumbnail(QFileInfo::exists(record.data.file) ? record.data.file : record.data.thumbnail);
    form.labelImg->setImage(HPlayListImageButton::ICON_PAUSE);
    connect(form.labelImg, &HPlayListImageButton::playButtonClicked, this,
            &HPlayingListAreaPlayState::StartPause_clicked);
    durationMs = int(length);
    m_durationText = HStringHelper::MillisecondToStringShort(length, true);
    // After m_durationText, which ShowPosition puts behind the slash.
    ShowPosition(0);
}

void HPlayingListAreaPlayState::ShowThumbnail(const QString &path)
{
    QLabel *label = form.labelImg->GetLabel();
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        SetSvgThumbnail(path, label, form.labelImg->size(), 0, true);
    else
        form.labelImg->setImage(GetThumbnail(path, form.labelImg->size(), QColor(QStringLiteral("#262B36"))));
}

void HPlayingListAreaPlayState::ShowName(const QString &name)
{
    form.labelName->setText(HStringHelper::GetElidedText(name, form.labelName->font(), kNameWidth));
    form.labelName->setToolTip(name);
}

void HPlayingListAreaPlayState::ShowPosition(int ms)
{
    form.labelPlayDuration->setText(HStringHelper::MillisecondToStringShort(ms, true) + QLatin1Char('/')
                                    + m_durationText);
}

void HPlayingListAreaPlayState::AreaStateChanged(Lumo::IHAreaStateModel *newState, Lumo::IHAreaStateModel *)
{
    // A null state or one of another type is ignored. The old state is taken from the current
    // record, not from the second argument.
    auto *fresh = dynamic_cast<HPlayingListAreaStateModel *>(newState);
    if (!fresh || !m_currentState)
        return;
    HPlayingListAreaStateModel &cur = Current();
    form.labelImg->setImage(fresh->playState == 1 ? HPlayListImageButton::ICON_PLAY : HPlayListImageButton::ICON_PAUSE);
    const bool durationChanged = !qFuzzyCompare(fresh->listDuration, cur.listDuration);
    if (durationChanged || cur.nonVideo) {
        form.horizontalSlider->setRange(0, int(fresh->listDuration));
        m_durationText = HStringHelper::MillisecondToStringShort(qint64(fresh->listDuration), true);
        durationMs = int(fresh->listDuration);
    }
    if (durationChanged)
        ShowPosition(durationMs);
    // While the slider is not free, progress moves neither the handle nor the item rows, so a
    // refresh cannot pull the handle away during a drag; on_horizontalSlider_sliderReleased frees
    // it.
    if (m_sliderFree && !qFuzzyCompare(fresh->playProgress, cur.playProgress)) {
        // A value that differs fires on_horizontalSlider_valueChanged, which rewrites the position
        // text; progress 1500.7 is set as 1500.
        form.horizontalSlider->setValue(int(fresh->playProgress));
        UpdateItemRows(*fresh);
    }
    if (fresh->name != cur.name)
        ShowName(fresh->name);
    // Last, since each comparison above needs the previous state.
    cur = *fresh;
}

QList<HPlayingListAreaPlayState::ItemRow> HPlayingListAreaPlayState::ItemRows() const
{
    QList<ItemRow> rows;
    if (!m_treeItem || !m_treeWidget)
        return rows;
    for (int i = 0; i < m_treeItem->childCount(); ++i) {
        QTreeWidgetItem *child = m_treeItem->child(i);
        // A child without such a widget is skipped but still counted: if the second of three has
        // none, the rows get positions 0 and 2.
        if (auto *row = qobject_cast<IHSubAreaPlayState *>(m_treeWidget->itemWidget(child, 0)))
            rows.append({row, child->data(0, Qt::UserRole).toString(), i});
    }
    return rows;
}

void HPlayingListAreaPlayState::UpdateItemRows(const HPlayingListAreaStateModel &state)
{
    if (!m_treeItem || !m_treeWidget)
        return;
    // While the area's button shows ICON_PLAY, the item rows are all set to pause and get no new
    // times or thumbnails.
    if (m_treeItem->childCount() > 0 && form.labelImg->getStatus() == HPlayListImageButton::ICON_PLAY) {
        StopItemRows();
        return;
    }
    for (const ItemRow &row : ItemRows()) {
        if (row.id.isEmpty())
            continue;
        // The host makes one item row per entry, in list order.
        const bool atCurrent = state.currentItemIndex < 0 || row.position == state.currentItemIndex;
        // The id alone is not enough: for entries A, B, A and current index 2, row 0 has the id
        // but not the position, so row 2 alone is marked. With index -1 the id decides, and both A
        // rows are.
        const bool playing = atCurrent && row.id == state.currentItemId;
        row.widget->setImage(playing ? HPlayListSubImageButton::HPLAYLIST_PLAYING
                                     : HPlayListSubImageButton::HPLAYLIST_PAUSE);
        row.widget->setSourceState(state.itemSourceStates.value(row.position, Lumo::HSourceState::Playable));
        row.widget->setPlayingTime(playing ? state.currentItemProgress : 0);
        // An entry missing from the hash passes an empty path.
        row.widget->ShowThumbnail(state.itemThumbnails.value(row.position));
    }
}

void HPlayingListAreaPlayState::StopItemRows()
{
    for (const ItemRow &row : ItemRows())
        row.widget->setImage(HPlayListSubImageButton::HPLAYLIST_PAUSE);
}

void HPlayingListAreaPlayState::StartPause_clicked()
{
    Transcript() = Current();
    // 0 becomes 1; anything else, the initial -1 included, becomes 0.
    m_transcriptState->playState = m_transcriptState->playState == 0 ? 1 : 0;
    UpdateDataToArea();
    if (m_transcriptState->playState == 0) {
        // The icon changes at once, without waiting for the area; the next arriving state sets it
        // again.
        form.labelImg->setImage(HPlayListImageButton::ICON_PAUSE);
        return;
    }
    form.labelImg->setImage(HPlayListImageButton::ICON_PLAY);
    StopItemRows();
}

void HPlayingListAreaPlayState::on_horizontalSlider_valueChanged(int value)
{
    ShowPosition(value);
}

void HPlayingListAreaPlayState::on_horizontalSlider_sliderReleased()
{
    m_sliderFree = true;
    const int value = form.horizontalSlider->value();
    ShowPosition(value);
    // Progress is cut to whole milliseconds first: at 1500.7 a handle let go at 1500 sends
    // nothing.
    if (int(Current().playProgress) == value || !form.horizontalSlider->hasFocus())
        return;
    Transcript() = Current();
    Transcript().playProgress = value;
    // Set on the transcript alone; the next copy of Current() overwrites it.
    m_transcriptState->progressChanged = true;
    UpdateDataToArea();
}

void HPlayingListAreaPlayState::on_expandToolBtn_released()
{
    if (!m_treeItem)
        return;
    // Read before the flip, as it picks the icon too.
    const bool collapse = m_treeItem->isExpanded();
    m_treeItem->setExpanded(!collapse);
    form.expandToolBtn->setIcon(collapse ? hideIcon : expandIcon);
    form.expandToolBtn->setIconSize(kIconSize);
    form.expandToolBtn->show();
}
