// The tool bar, the right-click menus and the prompts.
#include "StagecoreWindow.h"

#include "HD3DManagement.h"
#include "HSlider.h"
#include "ui_StagecoreWindow.h"

#include <HMenu.h>
#include <HMessageBox.h>
#include <HNextPreProgram.h>
#include <areapanels/IHAreaPlayState.h>

#include <QCursor>
#include <QMouseEvent>
#include <QTreeWidget>

namespace Lumo {

namespace {

// On the lock button true means locked, on the screen button true means visible. Neither is set
// before its first click, so the two readers below treat a missing value differently.
const char *const kStateKey = "userCustomdPropertyValue";
// The slider's value from before a mute or a black screen.
const char *const kKeptVolumeKey = "StagelinkWinVolKey";
// Compared with the source text an entry keeps under kMenuTextKey, so the paste entry is found in
// whatever language the menu shows.
const char *const kPasteText = "Paste Ctrl+V";

void SetIcon(QWidget *button, const char *file)
{
    // Replaces the button's whole style sheet, so the background rules are repeated with each
    // icon.
    button->setStyleSheet(QString("qproperty-icon: url(:/images/new/Canvas/%1);qproperty-iconSize: 20px 20px;"
                                  "background-color: transparent;background-position:center;"
                                  "background-repeat:no-repeat;")
                              .arg(QLatin1String(file)));
}

} // namespace

void StagecoreWindow::ApplyToolBarLook()
{
    // Lock, black screen and volume take their state icons on first use; until
    // then they show the unlocked, visible and sounding ones.
    SetIcon(ui->toolButtonLock, "Unlock.svg");
    SetIcon(ui->toolButtonVisible, "canvas_screen.svg");
    SetIcon(ui->toolButtonVolume, "canvas_volume.svg");
    // These buttons have no state to show, so their icon is set directly and the style sheet is
    // left free for the hover colour.
    const std::pair<QToolButton *, const char *> plain[] = {{ui->toolButtonPlay, "play.svg"},
                                                            {ui->toolButtonPause, "pause.svg"},
                                                            {ui->toolButtonPrevious, "previous.svg"},
                                                            {ui->toolButtonNext, "next.svg"}};
    for (const auto &[button, file] : plain) {
        button->setIcon(QIcon(QString(":/Stagecore/ToolBar/") + file));
        button->setIconSize(QSize(20, 20));
        button->setStyleSheet("QToolButton { background-color: transparent; border: none; }"
                              "QToolButton:hover { background-color: rgba(255, 255, 255, 30); }");
    }
    ui->labelVolume->setStyleSheet("color: #C9CDD4;");
}

bool StagecoreWindow::IsLocked() const
{
    return ui->toolButtonLock->property(kStateKey).toBool();
}

bool StagecoreWindow::IsScreenVisible() const
{
    // An unset property is invalid and would read as false, which would mean a black screen at
    // start; it counts as visible instead.
    const QVariant visible = ui->toolButtonVisible->property(kStateKey);
    return !visible.isValid() || visible.toBool();
}

bool StagecoreWindow::BlackScreenMutes() const
{
    return sysConfig.muteWhenBlackScreen && !IsScreenVisible();
}

void StagecoreWindow::on_toolButtonSave_clicked()
{
    if (d3dManagement)
        d3dManagement->Save();
}

void StagecoreWindow::on_toolButtonSaveAs_clicked()
{
    if (d3dManagement)
        d3dManagement->SaveAs();
}

// Play, pause and stop are the same controller call, told apart by the second argument: 0, 1 and
// 2.
void StagecoreWindow::on_toolButtonPlay_clicked()
{
    if (d3dManagement)
        d3dManagement->Play(-1, 0);
}

void StagecoreWindow::on_toolButtonPause_clicked()
{
    if (d3dManagement)
        d3dManagement->Play(-1, 1);
}

void StagecoreWindow::on_toolButtonStop_clicked()
{
    if (d3dManagement)
        d3dManagement->Play(-1, 2);
}

// The property is the lock's only record in this window: the menus and resource drops read it
// through IsLocked, and the controller is told separately.
void StagecoreWindow::on_toolButtonLock_clicked()
{
    const bool locked = !IsLocked();
    ui->toolButtonLock->setChecked(locked);
    SetIcon(ui->toolButtonLock, locked ? "Lock.svg" : "Unlock.svg");
    ui->toolButtonLock->setProperty(kStateKey, locked);
    if (d3dManagement)
        d3dManagement->UpdateGlobalLock(locked);
}

void StagecoreWindow::on_toolButtonVisible_clicked()
{
    // The new state is stored before the slider is touched, because on_volumeSlider_valueChanged
    // asks BlackScreenMutes, which reads it.
    const bool visible = !IsScreenVisible();
    ui->toolButtonVisible->setProperty(kStateKey, visible);
    ui->toolButtonVisible->setChecked(!visible);
    SetIcon(ui->toolButtonVisible, visible ? "canvas_screen.svg" : "canvas_screen_black.svg");
    // The slider is read before it changes below: going black from 70 passes 70. With
    // muteWhenBlackScreen, coming back passes the silenced 0, and RestoreKeptVolume then brings
    // back 70.
    if (d3dManagement)
        d3dManagement->UpdateVisible(visible, muted ? 0 : volumeSlider->Value(), IsLocked());
    if (!sysConfig.muteWhenBlackScreen)
        return;
    if (muted) {
        // The kept value is the volume from before the mute; the slider stands at 0.
        ui->labelVolume->setText(QStringLiteral("0%"));
    } else if (!visible) {
        // Set by hand, since the slider's handler returns before its label update while the black
        // screen mutes. That return also leaves muted at 0, so the way back still restores the
        // volume.
        ui->labelVolume->setText(QStringLiteral("0%"));
        KeepVolumeAndSilence();
    } else {
        RestoreKeptVolume();
    }
}

void StagecoreWindow::on_toolButtonVolume_clicked()
{
    // The slider's kept value belongs to the black screen now; a toggle here would overwrite it
    // with 0.
    if (BlackScreenMutes())
        return;
    muted = !muted;
    if (muted)
        KeepVolumeAndSilence();
    else
        RestoreKeptVolume();
    ShowVolumeSlider();
}

void StagecoreWindow::KeepVolumeAndSilence()
{
    // Must be read before the slider goes to 0. A second call without a restore between them would
    // keep 0.
    volumeSlider->setProperty(kKeptVolumeKey, volumeSlider->Value());
    volumeSlider->SetValue(0);
    SetIcon(ui->toolButtonVolume, "canvas_silent.svg");
}

void StagecoreWindow::RestoreKeptVolume()
{
    int kept = volumeSlider->property(kKeptVolumeKey).toInt();
    if (kept < 0 || kept > 100)
        kept = 60;
    volumeSlider->SetValue(kept);
    SetIcon(ui->toolButtonVolume, "canvas_volume.svg");
}

void StagecoreWindow::on_volumeSlider_valueChanged(int value)
{
    // Wraps instead of clamping, which keeps the result within 0 to 100: 100 stays 100, 101
    // becomes 0.
    volume = int(quint32(value) % 101);
    if (BlackScreenMutes())
        return;
    if (d3dManagement) {
        // The mute follows the slider: reaching 0 mutes, and a value above 0 ends the mute without
        // the button.
        muted = volume <= 0;
        d3dManagement->UpdateGlobalVolume(muted ? 0 : volume);
    }
    SetIcon(ui->toolButtonVolume, muted ? "canvas_silent.svg" : "canvas_volume.svg");
    ui->labelVolume->setText(QString::asprintf("%d%%", muted ? 0 : volume));
}

void StagecoreWindow::ShowVolumeSlider()
{
    if (!volumeSlider->isVisible())
        volumeSlider->ShowSlider();
}

bool StagecoreWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool onButton = watched == ui->toolButtonVolume;
    if (onButton && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The mute toggles on the press. Returning true keeps the press from the button, whose own
        // click would toggle it a second time.
        on_toolButtonVolume_clicked();
        return true;
    }
    // The button and the slider both cancel the hiding, so the popup stays while the pointer moves
    // from one to the other.
    if ((onButton || watched == volumeSlider) && event->type() == QEvent::HoverEnter) {
        volumeSlider->CancelHide();
        ShowVolumeSlider();
        return true;
    }
    // Not consumed: the scroll area still gets its own resize event.
    if (watched == ui->d3dMainScrollArea && event->type() == QEvent::Resize)
        FollowCanvasSize();
    return QMainWindow::eventFilter(watched, event);
}

void StagecoreWindow::on_toolButtonPrevious_released()
{
    emit GeneralCommandSignal(HNextPreProgram(false).Serialize());
}

void StagecoreWindow::on_toolButtonNext_released()
{
    emit GeneralCommandSignal(HNextPreProgram(true).Serialize());
}

void StagecoreWindow::ControlArea(QStringList areaIds, int cmd)
{
    emit ControlAreaSignal(areaIds, cmd);
}

// Searches the top-level rows for the id in column 0's user data. Null with rowWithoutWidget false
// means locked, no play list or no such row, and the caller then falls back to the canvas menu.
QMenu *StagecoreWindow::RowMenu(int id, bool &rowWithoutWidget)
{
    rowWithoutWidget = false;
    if (IsLocked() || !playList)
        return nullptr;
    for (int i = 0; i < playList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = playList->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toInt() != id)
            continue;
        // Null both for a row without a widget and for a widget that is no IHAreaPlayState.
        auto *row = qobject_cast<IHAreaPlayState *>(playList->itemWidget(item, 0));
        if (!row) {
            rowWithoutWidget = true;
            return nullptr;
        }
        return row->GetIHAreaMenu(ClipboardState());
    }
    return nullptr;
}

void StagecoreWindow::RClickedSlot(int id)
{
    bool rowWithoutWidget = false;
    QMenu *menu = RowMenu(id, rowWithoutWidget);
    if (rowWithoutWidget)
        return;
    if (!menu && canvasMenu) {
        const bool locked = IsLocked();
        const MouseRightMenuHandleState state = ClipboardState();
        // The menu is kept between clicks, so each entry is set again every time. When locked it
        // still opens, with all entries disabled; unlocked, only paste also needs a copied area
        // and its source in the current plan.
        for (QAction *action : canvasMenu->actions()) {
            const bool paste = action->property(kMenuTextKey).toString() == QLatin1String(kPasteText);
            action->setEnabled(!locked && (!paste || (state.sourceInCurrentPlan && state.areaCopied)));
        }
        menu = canvasMenu.get();
    }
    if (menu)
        menu->exec(QCursor::pos());
}

MouseRightMenuHandleState StagecoreWindow::ClipboardState() const
{
    return d3dManagement ? d3dManagement->GetClipboardState() : MouseRightMenuHandleState();
}

bool StagecoreWindow::ConfirmDeletion()
{
    if (!sysConfig.promptForDeletion)
        return true;
    // Only a result of 1 goes on; any other way of leaving the box cancels the deletion.
    return HMessageBox(this, tr("Prompt"), tr("Are you sure to delete it?"), tr("Yes"), tr("No"), "").exec() == 1;
}

void StagecoreWindow::DeleteSlot(int id)
{
    if (d3dManagement && ConfirmDeletion())
        d3dManagement->RemoveItem(id, 0, true);
}

void StagecoreWindow::DeleteSlot(QStringList ids)
{
    // Asked once for the whole list, not for each area.
    if (!d3dManagement || !ConfirmDeletion())
        return;
    for (const QString &text : ids) {
        // Text that is no number converts to 0 and is skipped with the other ids below 1.
        const int id = text.toInt();
        if (id > 0)
            d3dManagement->RemoveItem(id, 0, true);
    }
}

// Never asks, whatever promptForDeletion says, and passes false where the confirmed deletions pass
// true.
void StagecoreWindow::ImmediatelyDeleteSlot(int id)
{
    if (d3dManagement)
        d3dManagement->RemoveItem(id, 0, false);
}

void StagecoreWindow::BackSpaceSlot(int id)
{
    if (d3dManagement)
        d3dManagement->SwitchPausePlay(id);
}

void StagecoreWindow::LeftSlot(int id)
{
    if (d3dManagement)
        d3dManagement->SwitchPreviousPage(id);
}

void StagecoreWindow::RightSlot(int id)
{
    if (d3dManagement)
        d3dManagement->SwitchNextPage(id);
}

// The id is not used, so callers without an area may pass any value, as DropResource does with -1.
void StagecoreWindow::ProhibitSlot(int)
{
    HMessageBox(this, tr("Prompt"), tr("It is locked,Please Operation it after unlocking"), tr("OK"), "", "").exec();
}

} // namespace Lumo
