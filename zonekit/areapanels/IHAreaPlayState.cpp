/*
 * Keeps one area's list row in step with the engine and sends the operator's actions back as
 * requests. States arrive in AreaStateChangedSlot, which drops those of other areas;
 * AreaStateChanged then compares the new record with m_currentState, updates the widgets that
 * differ and stores the record. Play and seek edits go the other way: m_transcriptState is
 * overwritten from m_currentState, changed, and emitted by UpdateDataToArea. Menu commands and the
 * panel's layer buttons leave through ContextMenuItemSignal instead. Init has to run before the
 * menu is asked for, because it builds the menu and sets the ids its commands carry.
 */
#include "IHAreaPlayState.h"

#include "HMenu.h"
#include "HStringHelper.h"
#include "areapanels/HAreaCommand.h"
#include "areapanels/IHAreaAttribute.h"
#include "areapanels/RowDisplay.h"
#include "ui_IHAreaPlayState.h"
#include "views/HMenuTranslation.h"

#include <QActionGroup>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTreeWidget>
#include <QtDebug>

#include <algorithm>

using Lumo::HStringHelper;
using Lumo::IHAreaStateModel;

// Written by SelectedAreaStateChangedSlot and read in AreaStateChangedSlot, where 0 keeps a panel
// from being shown.
int IHAreaPlayState::s_selectedAreaId = 0;

namespace {

constexpr int kNameWidth = 250;
// Must equal the context written out in the QT_TRANSLATE_NOOP calls below; with a different string
// the lookups would miss and the menu would stay in the source language.
constexpr char kContext[] = "IHAreaPlayState";

using namespace Lumo::HAreaCommand;

// A plain, case-sensitive prefix test: "./images/a.png" counts as built in, "images/a.png" does
// not and is treated as a resource thumbnail.
bool IsBuiltInIcon(const QString &path)
{
    return path.startsWith(QLatin1String("./images/")) || path.startsWith(QLatin1String(":/images/"));
}

// The box the image is fitted into, keeping its aspect ratio.
QSize ImageBox(const QSize &size, bool builtInIcon)
{
    if (builtInIcon) {
        // The square takes 85% of the shorter side, cut to a whole number, but at least 36: 160x90
        // gives 76, while 40x40 would give 34 and is raised to 36.
        const int side = std::max(36, int(float(std::min(size.width(), size.height())) * 0.85f));
        return QSize(side, side);
    }
    // Full width, with the height capped at 16:9: 160x120 becomes 160x90, while 160x60 is already
    // flatter and stays as it is.
    return QSize(size.width(), std::min(size.height(), size.width() * 9 / 16));
}

} // namespace

IHAreaPlayState::IHAreaPlayState(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::IHAreaPlayState>())
    , m_currentState(std::make_unique<IHAreaStateModel>())
    , m_transcriptState(std::make_unique<IHAreaStateModel>())
    , m_restoreState(std::make_unique<IHAreaStateModel>())
{
    m_ui->setupUi(this);
    // Created without a parent so that the host can move it into a container of its own; until
    // then only this row's destructor would free it.
    m_attribute = new IHAreaAttribute(nullptr);
    m_attribute->hide();
    installEventFilter(this);
}

// Leaves m_ui, the three state records and m_attribute null. A subclass must set the records
// before a state or an edit arrives, and must override the methods that use m_ui without testing
// it, such as SetName and AreaStateChanged.
IHAreaPlayState::IHAreaPlayState(Lumo::LumoOverlay &, QWidget *parent)
    : QWidget(parent)
{
    installEventFilter(this);
}

// Defined here, where the Ui class is complete, since the header only forward-declares it and
// unique_ptr needs the full type to delete it.
IHAreaPlayState::~IHAreaPlayState()
{
    m_ui.reset();
    m_currentState.reset();
    m_transcriptState.reset();
    // The QPointer turns null when the host has already destroyed the panel, so this deletes
    // either a live panel or nothing.
    delete m_attribute.data();
    m_restoreState.reset();
    m_contextMenu.reset();
}

// Meant to run once per row: the connections are made anew on each call, so a second one would
// deliver each panel request twice. Only the menu is guarded against being built again.
void IHAreaPlayState::Init(QString lmprFile, QSize rowSize, QSize thumbSize, int areaId, QString uniqId)
{
    m_resourceLmprFile = lmprFile;
    m_areaId = areaId;
    m_uniqId = uniqId;
    // Rows built through the overlay constructor may have no panel. The queued state signal
    // carries the record pointers, not copies, so a receiver reads the records as they are at
    // delivery, including edits made in the meantime.
    if (m_attribute) {
        // State and page requests reach the engine queued, as the row's own do.
        connect(m_attribute, &IHAreaAttribute::UpdateAreaStateSignal, this, &IHAreaPlayState::UpdateAreaStateSignal,
                Qt::QueuedConnection);
        connect(m_attribute, &IHAreaAttribute::UpdateAreaPageIndexSignal, this,
                &IHAreaPlayState::UpdateAreaPageIndexSignal, Qt::QueuedConnection);
        connect(m_attribute, &IHAreaAttribute::UpdateAreaLayerSignal, this, &IHAreaPlayState::RelayLayerAction);
        connect(m_attribute, &IHAreaAttribute::sigAliasNameChanged, this,
                [this](QString alias) { SetAliasName(alias); });
    }
    if (!m_contextMenu)
        BuildContextMenu();
    // Comes last so that an override finds the ids, the panel connections and the menu already in
    // place.
    OnInit(lmprFile, rowSize, thumbSize);
}

void IHAreaPlayState::SetName(QString name)
{
    m_name = name;
    m_ui->labelName->setText(HStringHelper::GetElidedText(name, m_ui->labelName->font(), kNameWidth));
    m_ui->labelName->setToolTip(name);
}

// Only stores the alias; the name label takes its alias from the engine's state in
// AreaStateChanged.
void IHAreaPlayState::SetAliasName(QString alias)
{
    m_aliasName = alias;
}

QString IHAreaPlayState::GetAliasName()
{
    return m_aliasName;
}

// Writes the same label as ShowPlayed, so the text lasts until the slider next moves or the
// language changes.
void IHAreaPlayState::SetPlayDuration(qint64 ms)
{
    m_ui->labelPlayDuration->setText(HStringHelper::MillisecondToStringShort(ms, true));
}

// Does nothing in the base row, whose picture comes with the engine's state.
void IHAreaPlayState::SetImage(QString)
{
}

bool IHAreaPlayState::isChecked()
{
    return m_ui->checkBox->isChecked();
}

void IHAreaPlayState::SetChecked(bool checked)
{
    m_ui->checkBox->setChecked(checked);
}

void IHAreaPlayState::UpdateUILang()
{
    UpdateMenuLang(m_contextMenu.get());
    // Their titles are translated from the source text kept in the "trKey" property, because the
    // title on screen is already a translation and can't serve as a key. Both pointers are null
    // until BuildContextMenu has run.
    for (HMenu *subMenu : {m_layerMenu, m_copyMenu}) {
        if (!subMenu)
            continue;
        const QString key = subMenu->property("trKey").toString();
        if (!key.isEmpty())
            subMenu->setTitle(QCoreApplication::translate(kContext, key.toUtf8().constData()));
        for (QAction *action : subMenu->actions())
            HMenuTranslation::Retext(action, kContext);
    }
    if (m_ui) // rows with their own form show their time text themselves
        ShowPlayed(m_ui->horizontalSlider->value());
}

int IHAreaPlayState::GetID()
{
    return m_areaId;
}

IHAreaAttribute *IHAreaPlayState::GetIHAreaAttribute()
{
    return m_attribute;
}

int IHAreaPlayState::GetIHAreaIndex()
{
    return m_currentState->index;
}

// Needs Init to have built the menu. The row keeps ownership of the returned menu, and its marks
// and enabling are as fresh as this call.
QMenu *IHAreaPlayState::GetIHAreaMenu(MouseRightMenuHandleState state)
{
    const IHAreaStateModel &cur = *m_currentState;
    const bool anyLock = cur.locked || cur.globalLocked;
    // Must come first, since the lines below override single entries. The loop also covers the
    // entries that open the two submenus, so a lock closes off the layer and copy commands without
    // touching them one by one.
    for (QAction *entry : m_contextMenu->actions())
        entry->setEnabled(!anyLock);
    // A locked area can still be unlocked from its menu.
    m_lockAction->setEnabled(!cur.globalLocked);
    // Keeping the ratio can't be chosen while stretching is disabled, even on an unlocked area.
    m_keepRatioAction->setEnabled(!anyLock && cur.disableStretch != 1);
    // Qt flips a checkable entry as soon as it is clicked. Setting the marks from the state here
    // undoes a flip that the engine did not take up.
    m_lockAction->setChecked(cur.locked);
    m_keepRatioAction->setChecked(cur.keepAspectRatio == 1);
    m_disableStretchAction->setChecked(cur.disableStretch == 1);
    // The pastes follow the clipboard, under a lock too.
    m_pasteAction->setEnabled(state.sourceInCurrentPlan && state.areaCopied);
    m_pastePropertiesAction->setEnabled(state.sourceInCurrentPlan && state.propertiesCopied);
    return m_contextMenu.get();
}

QString IHAreaPlayState::GetName()
{
    return m_name;
}

QString IHAreaPlayState::ResourceId()
{
    return m_resourceId;
}

QString IHAreaPlayState::GetResourceLmprFile()
{
    return m_resourceLmprFile;
}

void IHAreaPlayState::initItemConnect()
{
}

// The row filters its own events, and returning true stops DeferredDelete before the object
// handles it, so deleteLater has no effect on a row. A plain delete still works. An override
// should keep this result for the row itself.
bool IHAreaPlayState::eventFilter(QObject *watched, QEvent *event)
{
    return watched == this && event->type() == QEvent::DeferredDelete;
}

// The id comes from the transcript, so callers copy m_currentState into it first. Receivers get
// pointers to the row's own records, which the next edit overwrites.
void IHAreaPlayState::UpdateDataToArea()
{
    emit UpdateAreaStateSignal(m_transcriptState->areaId, m_transcriptState.get(), m_restoreState.get());
}

// The item must not be null. It is stored before initItemConnect runs, so an override can already
// use m_treeItem.
void IHAreaPlayState::SetTreeWidgetItem(QTreeWidgetItem *item)
{
    m_treeItem = item;
    m_treeItem->setExpanded(true);
    initItemConnect();
}

void IHAreaPlayState::SetTreeWidget(QTreeWidget *tree)
{
    m_treeWidget = tree;
}

// Starting from a copy of the current state drops leftovers of an earlier edit, such as another
// entry's id, and sends the untouched fields as the row last recorded them.
void IHAreaPlayState::SetSubItemStatus(const QString &itemId, HPlayListSubImageButton::HPlayListItemState state)
{
    *m_transcriptState = *m_currentState;
    m_transcriptState->subItemId = itemId;
    m_transcriptState->subItemStatus = state;
    // An entry set playing asks the area to play (0), one set paused to pause (1).
    m_transcriptState->playState = state;
    m_transcriptState->progressChanged = true;
    UpdateDataToArea();
}

// Leaves playState as it is, unlike SetSubItemStatus, so a seek in a paused area does not ask it
// to play.
void IHAreaPlayState::SetSubItemProgress(const QString &itemId, qint64 progress)
{
    *m_transcriptState = *m_currentState;
    m_transcriptState->subItemId = itemId;
    m_transcriptState->subItemProgress = progress;
    m_transcriptState->progressChanged = true;
    UpdateDataToArea();
}

QPixmap IHAreaPlayState::GetThumbnail(const QString &path, const QSize &size, const QColor &background)
{
    const bool builtInIcon = IsBuiltInIcon(path);
    QPixmap thumbnail(size);
    thumbnail.fill(builtInIcon ? background : QColor(Qt::transparent));

    QPixmap image;
    // A file that can't be read still yields a pixmap of the requested size, filled with the
    // background alone, so callers need no null check.
    if (!image.load(path)) {
        qWarning().noquote() << "Failed to load image:" << path;
        return thumbnail;
    }
    // A 1000x1000 resource image in a 160x120 thumbnail gets a 160x90 box and shrinks to 90x90;
    // the offsets below are then (160-90)/2 = 35 and (120-90)/2 = 15.
    const QPixmap fitted = image.scaled(ImageBox(size, builtInIcon), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&thumbnail);
    painter.drawPixmap((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2, fitted);
    return thumbnail;
}

// The path is the last argument filled in: each arg call replaces the lowest marker left in the
// text, so a "%1" inside a path would be overwritten if other values followed it.
void IHAreaPlayState::SetSvgThumbnail(const QString &path, QLabel *label, const QSize &size, int margin,
                                      bool withBackground)
{
    if (!label)
        return;
    // The path is quoted, so that one with spaces or parentheses stays one url.
    QString sheet = QStringLiteral("QLabel{margin: %1px ;min-width: %2px;max-width: %2px;min-height: %3px;"
                                   "max-height: %3px;image: url(\"%4\");")
                        .arg(margin)
                        .arg(size.width())
                        .arg(size.height())
                        .arg(path);
    // The rule is still open at this point; the closing brace is added when the sheet is set, so
    // further properties can be appended here.
    if (withBackground)
        sheet += QStringLiteral("background: #262B36;");
    label->setStyleSheet(sheet + QLatin1Char('}'));
}

// The callback goes through this virtual method again, so a subclass's override also sees the
// linked menus.
void IHAreaPlayState::UpdateMenuLang(QMenu *menu)
{
    HMenuTranslation::Retranslate(menu, kContext, [this](QMenu *linked) { UpdateMenuLang(linked); });
}

void IHAreaPlayState::OnInit(QString, QSize rowSize, QSize thumbSize)
{
    setFixedHeight(rowSize.height());
    m_ui->imageWidget->setFixedSize(thumbSize);
    m_ui->labelImg->setFixedSize(thumbSize);
    m_ui->labelImg->move(0, 0);
    // A new row shows its area as playing.
    m_ui->labelImg->setImage(HPlayListImageButton::ICON_PAUSE);
    // Connected to the virtual method, so a subclass's StartPause_clicked is the one that runs.
    connect(m_ui->labelImg, &HPlayListImageButton::playButtonClicked, this, &IHAreaPlayState::StartPause_clicked);
}

void IHAreaPlayState::AreaStateChanged(IHAreaStateModel *newState, IHAreaStateModel *oldState)
{
    IHAreaStateModel &cur = *m_currentState;
    // The range must be set before the value, because a slider clamps to its range: with the old
    // maximum of 10000, a position of 25000 in a new 60000 ms source would end up at 10000.
    if (!qFuzzyCompare(newState->duration, cur.duration)) {
        m_ui->horizontalSlider->setRange(0, int(newState->duration));
        m_durationText = HStringHelper::MillisecondToStringShort(qint64(newState->duration), true);
    }
    const bool playable = newState->sourceState == Lumo::HSourceState::Playable;
    const bool sourceStateChanged = newState->sourceState != cur.sourceState;
    // The source state is stored ahead of the rest because moving the slider below runs ShowPlayed
    // through its valueChanged slot, and ShowPlayed reads it from m_currentState.
    if (sourceStateChanged) {
        cur.sourceState = newState->sourceState;
        m_ui->horizontalSlider->setEnabled(playable);
    }
    // While the operator holds the slider, neither its handle nor the button follows the engine,
    // so the handle isn't pulled away mid-drag. A source that can't play shows position 0.
    if (m_sliderFree) {
        if (!qFuzzyCompare(newState->position, cur.position) || sourceStateChanged)
            m_ui->horizontalSlider->setValue(playable ? int(newState->position) : 0);
        // The icon offers what a click would do: a paused area (1) shows play, any other value
        // shows pause.
        m_ui->labelImg->setImage(newState->playState == 1 ? HPlayListImageButton::ICON_PLAY
                                                          : HPlayListImageButton::ICON_PAUSE);
    }
    // Called directly because a slider set to the value it already has emits nothing, and the text
    // would keep describing the old source state.
    if (sourceStateChanged)
        ShowPlayed(m_ui->horizontalSlider->value());
    if (newState->name != cur.name) {
        m_ui->labelName->setText(
            HStringHelper::GetElidedText(newState->aliasName, m_ui->labelName->font(), kNameWidth));
        m_ui->labelName->setToolTip(newState->name);
        if (m_attribute && newState->currentSelected && newState->selected)
            m_attribute->RefreshInfo(newState->name, newState, oldState);
    }
    if (newState->thumbnail != cur.thumbnail)
        RowDisplay::ShowThumbnail(m_ui->labelImg, newState->thumbnail);
    // Has to stay last: the comparisons above need the previous values.
    cur = *newState;
}

void IHAreaPlayState::StartPause_clicked()
{
    *m_transcriptState = *m_currentState;
    // Works as a toggle in which 0 becomes 1 and any other value becomes 0.
    m_transcriptState->playState = m_transcriptState->playState == 0 ? 1 : 0;
    UpdateDataToArea();
    // The button answers at once; the engine's next state confirms it.
    m_ui->labelImg->setImage(m_transcriptState->playState == 0 ? HPlayListImageButton::ICON_PAUSE
                                                               : HPlayListImageButton::ICON_PLAY);
}

void IHAreaPlayState::SelectedAreaStateChangedSlot(int id)
{
    s_selectedAreaId = id;
    if (!m_attribute)
        return;
    QWidget *container = m_attribute->parentWidget();
    if (!container)
        return;
    // isHidden tests the panel's own flag, not whether its container is on screen. Only a row
    // whose panel is open collapses the container; the others leave it alone.
    if (id == 0 && !m_attribute->isHidden()) {
        m_attribute->hide();
        container->setFixedSize(0, 0);
    } else if (id != 0) {
        // Runs for any selected area, since id is not compared with m_areaId here; which panel
        // appears is decided in AreaStateChangedSlot.
        container->setFixedSize(m_attribute->size());
    }
}

void IHAreaPlayState::AreaStateChangedSlot(int id, IHAreaStateModel *stateModel, IHAreaStateModel *restoreStateModel)
{
    if (id != m_areaId)
        return;
    if (isVisible()) {
        AreaStateChanged(stateModel, restoreStateModel);
    } else {
        // A hidden row builds no text or pixmap; its context menu still follows
        // the locks and the ratio settings.
        IHAreaStateModel &cur = *m_currentState;
        // Only these fields are copied, not the whole record. Position, name and thumbnail must
        // stay at what the widgets last showed, or the first state after the row reappears would
        // look unchanged to AreaStateChanged and leave them stale.
        cur.globalLocked = stateModel->globalLocked;
        cur.locked = stateModel->locked;
        cur.disableStretch = stateModel->disableStretch;
        cur.keepAspectRatio = stateModel->keepAspectRatio;
        cur.alignment = stateModel->alignment;
        cur.spareSwitches[0] = stateModel->spareSwitches[0]; // the two display flags
        cur.dazzle = stateModel->dazzle;
        cur.spareSwitches[1] = stateModel->spareSwitches[1];
    }
    if (!m_attribute)
        return;
    if (stateModel->currentSelected && stateModel->selected) {
        // Set first, because the refresh below reads the name back through GetName.
        SetName(stateModel->name);
        m_attribute->RefreshInfo(GetName(), stateModel, restoreStateModel);
    }
    if (m_attribute->isEnabled() != stateModel->selected)
        m_attribute->setEnabled(stateModel->selected);
    // The two flags are equal exactly when the panel is hidden but should show, or shows but
    // should hide. A state that still says selected after the selection was cleared (0) can't
    // reopen the panel.
    if (m_attribute->isHidden() == stateModel->currentSelected)
        m_attribute->setVisible(stateModel->currentSelected && s_selectedAreaId != 0);
}

void IHAreaPlayState::on_horizontalSlider_sliderPressed()
{
    // Has two effects: AreaStateChanged stops moving the slider, and
    // on_horizontalSlider_valueChanged begins to treat movements as seeks.
    m_sliderFree = false;
}

void IHAreaPlayState::on_horizontalSlider_sliderReleased()
{
    m_sliderFree = true;
}

void IHAreaPlayState::ShowPlayed(int ms)
{
    m_ui->labelPlayDuration->setText(RowDisplay::Played(m_currentState->sourceState, ms, m_durationText));
}

void IHAreaPlayState::on_horizontalSlider_valueChanged(int value)
{
    // Updates the time text for each movement, including those made by the engine's progress,
    // before deciding whether the movement is a seek.
    ShowPlayed(value);
    // Only the operator's drag seeks: held, focused, and away from the area's own progress.
    if (m_sliderFree || !m_ui->horizontalSlider->hasFocus() || value == int(m_currentState->position))
        return;
    *m_transcriptState = *m_currentState;
    m_transcriptState->position = value;
    m_transcriptState->progressChanged = true;
    UpdateDataToArea();
}

void IHAreaPlayState::SliderMouseMoveSlot(int ms)
{
    m_ui->horizontalSlider->setToolTip(RowDisplay::SliderToolTip(kContext, ms, m_name, m_durationText, m_circulation));
}

// Entries appear in the order they are added. QT_TRANSLATE_NOOP only marks a text for the
// translation tools and passes it through unchanged; the translation itself is looked up at run
// time.
void IHAreaPlayState::BuildContextMenu()
{
    m_contextMenu = std::make_unique<HMenu>(nullptr);
    HMenu *menu = m_contextMenu.get();
    const QString none;
    m_newPlanAction = AddCommand(menu, QT_TRANSLATE_NOOP("IHAreaPlayState", "New Plan"), NewPlan, none, false);
    m_reloadAction = AddCommand(menu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Reload"), ReloadArea, none, false);
    // Kept for subclasses; nothing handles it and it never shows.
    m_muteAction = HMenuTranslation::AddAction(menu, kContext, QT_TRANSLATE_NOOP("IHAreaPlayState", "Mute"));
    m_muteAction->setCheckable(true);
    m_muteAction->setVisible(false);
    m_keepRatioAction = AddCommand(menu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Keep ratio"), KeepRatio, none, false);
    m_keepRatioAction->setCheckable(true);
    m_disableStretchAction =
        AddCommand(menu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Disable stretch"), DisableStretch, none, false);
    m_disableStretchAction->setCheckable(true);
    menu->addSeparator();
    AddCommand(menu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Reset rotation"), ResetRotation, none, false);
    AddCommand(menu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Reset scale"), ResetScale, none, false);
    m_lockAction = AddCommand(menu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Lock"), LockArea, none, false);
    m_lockAction->setCheckable(true);
    m_locateAction =
        AddCommand(menu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Locate Resource"), LocateResource, none, false);

    const char *layerTitle = QT_TRANSLATE_NOOP("IHAreaPlayState", "Layer Adjustment");
    m_layerMenu = new HMenu(QCoreApplication::translate(kContext, layerTitle), menu);
    // Keeps the untranslated title for UpdateUILang; a submenu without this property would keep
    // its old title when the language changes.
    m_layerMenu->setProperty("trKey", QString::fromUtf8(layerTitle));
    AddCommand(m_layerMenu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Move To Top Level"), LayerToTop, none, false);
    AddCommand(m_layerMenu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Move To Bottom Level"), LayerToBottom, none, false);
    AddCommand(m_layerMenu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Move Up One Level"), LayerUp, none, false);
    AddCommand(m_layerMenu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Move Down One Level"), LayerDown, none, false);
    menu->addMenu(m_layerMenu);

    m_copyGroup = new QActionGroup(this);
    m_copyGroup->setExclusive(true);
    const char *copyTitle = QT_TRANSLATE_NOOP("IHAreaPlayState", "Copy Properties");
    m_copyMenu = new HMenu(QCoreApplication::translate(kContext, copyTitle), menu);
    m_copyMenu->setProperty("trKey", QString::fromUtf8(copyTitle));
    // The three variants send the same command and differ only in the extra data: "0" for all, "1"
    // for basic, "2" for colour. The exclusive group leaves the last one chosen checked.
    m_copyAllAction = AddCommand(m_copyMenu, QT_TRANSLATE_NOOP("IHAreaPlayState", "All"), CopyProperties,
                                 QStringLiteral("0"), true);
    m_copyBasicAction = AddCommand(m_copyMenu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Basic Properties"),
                                   CopyProperties, QStringLiteral("1"), true);
    m_copyColorAction = AddCommand(m_copyMenu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Color Properties"),
                                   CopyProperties, QStringLiteral("2"), true);
    for (QAction *variant : {m_copyAllAction, m_copyBasicAction, m_copyColorAction}) {
        variant->setCheckable(true);
        m_copyGroup->addAction(variant);
    }
    menu->addMenu(m_copyMenu);
    for (QAction *variant : {m_copyAllAction, m_copyBasicAction, m_copyColorAction})
        variant->setChecked(false);

    m_pastePropertiesAction =
        AddCommand(menu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Paste Properties"), PasteProperties, none, true);
    // The key names are part of the source text, so changing them here also changes the key under
    // which the translation is found.
    AddCommand(menu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Cut Ctrl+X"), CutArea, none, true);
    AddCommand(menu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Clone Ctrl+C"), CloneArea, none, true);
    m_pasteAction = AddCommand(menu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Paste Ctrl+V"), PasteArea, none, true);
    menu->addSeparator();
    AddCommand(menu, QT_TRANSLATE_NOOP("IHAreaPlayState", "Delete Del"), DeleteArea, none, false);
    // The one command for every area of the plan, so it names none.
    QAction *deleteAll = HMenuTranslation::AddAction(menu, kContext, QT_TRANSLATE_NOOP("IHAreaPlayState", "Delete all"));
    connect(deleteAll, &QAction::triggered, this, [this] { emit ContextMenuItemSignal(0, DeleteAll, QString()); });
}

// The command, its data and the flag are captured by value, while the area id and unique id are
// read from the row at the moment of the click. An entry therefore follows a later change of those
// ids.
QAction *IHAreaPlayState::AddCommand(QMenu *menu, const char *text, int cmdType, const QString &extData,
                                     bool withUniqueId)
{
    QAction *action = HMenuTranslation::AddAction(menu, kContext, text);
    connect(action, &QAction::triggered, this, [this, cmdType, extData, withUniqueId] {
        emit ContextMenuItemSignal(m_areaId, cmdType, extData, withUniqueId ? m_uniqId : QStringLiteral(""));
    });
    return action;
}

// The panel's action number is passed on unchanged as the command, so the panel's numbers and the
// layer commands must agree; any other number is only logged. The signal carries the row's own
// area id, not the one the panel sent.
void IHAreaPlayState::RelayLayerAction(int id, int action)
{
    qDebug().noquote().nospace() << "id : " << id << ",  action: " << action;
    if (action == LayerUp || action == LayerDown || action == LayerToTop || action == LayerToBottom)
        emit ContextMenuItemSignal(m_areaId, action, QString());
}
