#include "StagecoreWindow.h"

#include "HCommandSocketServer.h"
#include "HD3DMainScrollArea.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HScreenManageDialog.h"
#include "HSlider.h"
#include "OperatorWindows.h"
#include "ui_StagecoreWindow.h"

#include <HLanguageHelper.h>
#include <HLogger.h>
#include <HMenu.h>
#include <HMessageBox.h>
#include <areapanels/HAreaCommand.h>
#include <areapanels/IHAreaAttribute.h>
#include <areapanels/IHAreaPlayState.h>

#include <ServerPlace.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <QSplitter>
#include <QTreeWidget>

namespace Lumo {

namespace {

struct CanvasMenuEntry {
    const char *text;
    int command;
};

const CanvasMenuEntry kCanvasMenu[] = {
    {QT_TRANSLATE_NOOP("Lumo::StagecoreWindow", "Paste Ctrl+V"), HAreaCommand::PasteArea},
    {QT_TRANSLATE_NOOP("Lumo::StagecoreWindow", "New Plan"), HAreaCommand::NewPlan},
    {QT_TRANSLATE_NOOP("Lumo::StagecoreWindow", "Back to the origin"), HAreaCommand::BackToOrigin},
    {QT_TRANSLATE_NOOP("Lumo::StagecoreWindow", "Delete all"), HAreaCommand::DeleteAll},
};

} // namespace

StagecoreWindow::StagecoreWindow(QTreeWidget *playList, QWidget *parent)
    : StagecoreWindow(playList, parent, [](StagecoreWindow *window) { return new HD3DManagement(window); })
{
}

StagecoreWindow::StagecoreWindow(QTreeWidget *playList, QWidget *parent, ControllerFactory newController)
    : QMainWindow(parent), ui(new Ui::StagecoreWindow), playList(playList), newController(std::move(newController))
{
    ui->setupUi(this);
    ui->toolButtonLock->setCheckable(true);

    volumeSlider = new HSlider(ui->toolButtonVolume, this);
    volumeSlider->setObjectName("volumeSlider");
    volumeSlider->hide();
    connect(volumeSlider, &HSlider::valueChanged, this, &StagecoreWindow::on_volumeSlider_valueChanged);

    // Hover enter opens the volume popup.
    ui->toolButtonVolume->setAttribute(Qt::WA_Hover);
    installEventFilter(this);
    ui->toolButtonVolume->installEventFilter(this);
    volumeSlider->installEventFilter(this);
    // The scroll area takes its size after the window's own resize when the window
    // is first shown.
    ui->d3dMainScrollArea->installEventFilter(this);

    operatorWindows = new OperatorWindows(this);
    connect(operatorWindows, &OperatorWindows::WindowsMoved, this, &StagecoreWindow::TellWindowsMoved);

    HLogger::Instance();
    languageHelper = HLanguageHelper::GetInstance();

    InitD3dWindows();
    commandSocket = new HCommandSocketServer(this);
    connect(commandSocket, &HCommandSocketServer::CommandReceived, this, &StagecoreWindow::RunOutsideCommand);
    commandSocket->Start();

    ui->toolButtonSave->hide();
    ui->toolButtonSaveAs->hide();
    ui->toolButtonStop->hide();
    ui->labelVolume->hide();
    ui->toolButtonVisible->setCheckable(true);
    ui->toolButtonVolume->setCheckable(false);
    ui->frame->setStyleSheet("QFrame#frame { background-color: #191E27; border: none; }");
    ApplyToolBarLook();
}

StagecoreWindow::~StagecoreWindow()
{
    SaveVolume();
    CleanD3dWindows();
    canvasMenu.reset();
    delete screenManageDialog;
}

void StagecoreWindow::SaveVolume()
{
    if (volume == -1 || namedSettingsFile.isEmpty())
        return;
    // A first run has no settings file yet: it is made with the defaults. One
    // that is there but cannot be read is kept as it is.
    HSysConfigInfo stored;
    const std::string path = namedSettingsFile.toStdString();
    if (QFileInfo::exists(namedSettingsFile) && !stored.Load(namedSettingsFile)) {
        HLogger::Instance()->log(HLogLevel::Warning, "Volume not kept: the settings file {} cannot be read", path);
        return;
    }
    stored.savedVolume = volume;
    stored.savedMute = muted != 0;
    if (!stored.Save(namedSettingsFile))
        HLogger::Instance()->log(HLogLevel::Warning, "Volume not kept: the settings file {} cannot be written", path);
}

void StagecoreWindow::InitD3dWindows()
{
    CleanD3dWindows();
    d3dManagement = newController(this);
    if (d3dManagement->InitMainCanvas(ui->d3dMainScrollArea, ui->d3dMainWindow, maxDesktopCount) < 0) {
        HMessageBox(this, tr("Prompt"),
                    tr("Directx 11 initialization failed, please check that the graphics driver is installed "
                       "properly."),
                    tr("OK"), "", "")
            .exec();
        return;
    }
    BuildCanvasMenu();
    ConnectController();
    d3dManagement->StartRenderThreads();
}

void StagecoreWindow::CleanD3dWindows()
{
    delete d3dManagement;
    d3dManagement = nullptr;
}

void StagecoreWindow::BuildCanvasMenu()
{
    canvasMenu = std::make_unique<HMenu>(nullptr);
    for (const CanvasMenuEntry &entry : kCanvasMenu) {
        QAction *action = canvasMenu->addAction(tr(entry.text));
        action->setProperty(kMenuTextKey, QString::fromLatin1(entry.text));
        const int command = entry.command;
        // On the canvas, not on an area: id 0 and no uuid.
        connect(action, &QAction::triggered, this, [this, command] {
            if (d3dManagement)
                d3dManagement->ContextMenuItem(0, command, QString(), "");
        });
    }
}

void StagecoreWindow::ConnectController()
{
    using Engine = HD3DManagement;
    using Self = StagecoreWindow;
    const Engine *engine = d3dManagement;
    const auto queued = Qt::QueuedConnection;
    connect(engine, &Engine::AddAreaStateSignal, this, &Self::AddAreaStateSignal, queued);
    connect(engine, &Engine::UpdateAreaStateSignal, this, &Self::UpdateAreaStateSignal, queued);
    connect(engine, &Engine::RemoveAreaStateSignal, this, &Self::RemovePlayListItemSignal, queued);
    connect(engine, &Engine::AreaSelectedStateChangedSignal, this, &Self::AreaSelectedStateChangedSignal, queued);
    connect(engine, &Engine::RClickedSignal, this, &Self::RClickedSlot, queued);
    connect(engine, qOverload<int>(&Engine::DeleteSignal), this, qOverload<int>(&Self::DeleteSlot), queued);
    connect(engine, qOverload<QStringList>(&Engine::DeleteSignal), this, qOverload<QStringList>(&Self::DeleteSlot),
            queued);
    connect(engine, &Engine::BackSpaceSignal, this, &Self::BackSpaceSlot, queued);
    connect(engine, &Engine::ImmediatelyDeleteSignal, this, &Self::ImmediatelyDeleteSlot, queued);
    connect(engine, &Engine::ProhibitSignal, this, &Self::ProhibitSlot, queued);
    connect(engine, &Engine::LeftSignal, this, &Self::LeftSlot, queued);
    connect(engine, &Engine::RightSignal, this, &Self::RightSlot, queued);
    connect(engine, &Engine::UpdatePlayListItemIndexSignal, this, &Self::UpdatePlayListItemIndexSignal);
    connect(engine, &Engine::GeneralCommandSignal, this, &Self::GeneralCommandSignal);
    // After the load that found them: the message waits for no part of it.
    connect(engine, &Engine::DisplaysMissingSignal, this, &Self::TellMissingDisplays, queued);
    // Once the outputs are on the screen; the windows are looked at again at
    // each later report of a place.
    connect(engine, &Engine::OutputsMadeSignal, operatorWindows, &OperatorWindows::CheckSoon, queued);

    connect(this, &Self::ControlAreaSignal, d3dManagement, &Engine::ControlAreaSlot);
    connect(this, &Self::ShowScreenTitleSignal, d3dManagement, &Engine::ShowScreenTitleSlot);
    connect(this, &Self::MainScreenChanged, d3dManagement, &Engine::ScreenCountChanged);
    connect(ui->d3dMainScrollArea, &HD3DMainScrollArea::ScalValueChangeSignal, d3dManagement,
            &Engine::ScalValueChangeSlot);
    connect(ui->splitter, &QSplitter::splitterMoved, this, [this] {
        if (d3dManagement)
            d3dManagement->ReLocationScalBtnWinSlot();
    });
}

// Shown aside: at an unattended start nobody may be there to answer it, and the
// operator's window must not wait for that (the engine has logged it already).
void StagecoreWindow::TellMissingDisplays(const QStringList &ports)
{
    auto *notice = new HMessageBox(this, tr("Prompt"),
                                   tr("The display of these ports is not connected; they show nothing until it is back:")
                                       + "\n" + ports.join("\n"),
                                   tr("OK"), "", "");
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setModal(false);
    notice->show();
}

void StagecoreWindow::TellWindowsMoved()
{
    if (windowsMovedNotice)
        return;
    // While a modal dialog runs, the notice is the dialog's: one of the main
    // window's would be blocked by the dialog, its OK answering nothing. The
    // box has no parent widget (the dialog only opens it), so the dialog's own
    // it is made through its window.
    QWidget *modal = QApplication::activeModalWidget();
    auto *notice = new HMessageBox(modal ? modal : this, tr("Prompt"),
                                   tr("The output on a display other than the main one covers every window there, so "
                                      "the program's windows on it were moved to the main display."),
                                   tr("OK"), "", "");
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setModal(false);
    if (modal && modal->windowHandle()) {
        notice->winId();
        notice->windowHandle()->setTransientParent(modal->windowHandle());
    }
    notice->show();
    // After the show, which takes the hint away from a window that is no
    // dialog: a window manager keeps it above the window it tells of, or above
    // the dialog that runs. A dialog kept off the screen has the main window's.
    const bool modalShown = modal && modal->isVisible() && !modal->testAttribute(Qt::WA_DontShowOnScreen);
    SetTransientFor(notice->windowHandle(), quint32((modalShown ? modal : window())->winId()));
    // Without a window manager nobody gives a new window the keyboard: Return
    // would go to the window below. The notice's mapping first.
    notice->activateWindow();
    QGuiApplication::sync();
    TakeKeyboardFocus(notice->windowHandle());
    windowsMovedNotice = notice;
}

void StagecoreWindow::UpdateWindowScale(float scale)
{
    if (d3dManagement)
        d3dManagement->SetZoomValue(scale);
}

int StagecoreWindow::GetWindowScaleIndex() const
{
    return d3dManagement ? d3dManagement->GetZoomIndex() : 3;
}

void StagecoreWindow::ScrollAreaBackToOrigin()
{
    ui->d3dMainScrollArea->ScrollToOrigin();
}

void StagecoreWindow::resizeEvent(QResizeEvent *event)
{
    FollowCanvasSize();
    QWidget::resizeEvent(event);
}

void StagecoreWindow::FollowCanvasSize()
{
    if (d3dManagement) {
        d3dManagement->ReLocationScalBtnWinSlot();
        d3dManagement->LayoutCanvas();
    }
}

void StagecoreWindow::PlayListItemPressed(QTreeWidget *tree, QTreeWidgetItem *item)
{
    if (!d3dManagement || !tree || !item || !tree->itemWidget(item, 0))
        return;
    d3dManagement->SelectItem(item->data(0, Qt::UserRole).toInt(), true);
}

void StagecoreWindow::UpdateUIPlayListItemIndex()
{
    if (d3dManagement)
        d3dManagement->UpdatePlayListOrder();
}

bool StagecoreWindow::CheckIfResourceInuse(QList<QString> files, QString name)
{
    return d3dManagement && d3dManagement->CheckResourceInuse(files, name);
}

void StagecoreWindow::ScreenOnSlot()
{
    if (d3dManagement)
        d3dManagement->ScreenOn();
}

void StagecoreWindow::ScreenOffSlot()
{
    if (d3dManagement)
        d3dManagement->RetireDeputyWindows();
}

void StagecoreWindow::UpdateUILang()
{
    ui->retranslateUi(this);
    if (canvasMenu) {
        for (QAction *action : canvasMenu->actions()) {
            const QByteArray key = action->property(kMenuTextKey).toString().toLatin1();
            if (!key.isEmpty())
                action->setText(tr(key.constData()));
        }
    }
    for (int i = 0; i < playList->topLevelItemCount(); ++i) {
        auto *row = qobject_cast<IHAreaPlayState *>(playList->itemWidget(playList->topLevelItem(i), 0));
        if (!row)
            continue;
        row->UpdateUILang();
        if (IHAreaAttribute *attribute = row->GetIHAreaAttribute())
            attribute->UpdateUILang();
    }
    if (d3dManagement)
        d3dManagement->UpdateUILang();
}

void StagecoreWindow::onShowScreenManageSlot()
{
    const QString projectFile = d3dManagement ? d3dManagement->GetProjectFile() : QString();
    // A command that arrives while the dialog runs may drop it.
    QPointer<HScreenManageDialog> dialog = ScreenManageDialog(projectFile);
    dialog->LoadProjectAndExec(projectFile);
    if (dialog && dialog->IsLayoutSaved()) {
        if (dialog->IsNewProject() && d3dManagement)
            d3dManagement->SetProjectFile(dialog->GetProjectFile());
        ReloadScreens();
    }
    KeepZoomStep();
    TakeKeyboardBack();
}

// The dialog had the keyboard. Without a window manager nothing gives it back
// when the dialog goes: the server leaves it on the root, where no key reaches
// the program's shortcuts.
void StagecoreWindow::TakeKeyboardBack()
{
    QWidget *operators = window();
    if (!operators->isVisible())
        return;
    operators->activateWindow();
    // The dialog's unmapping first: it sends the keyboard to the root.
    QGuiApplication::sync();
    TakeKeyboardFocus(operators->windowHandle());
}

void StagecoreWindow::ReloadScreens()
{
    if (!d3dManagement)
        return;
    d3dManagement->RenderFPSSlot(-1, 0);
    d3dManagement->ReloadProject(0);
}

void StagecoreWindow::KeepZoomStep()
{
    // One step out and back in lays the canvas out again; at the smallest step the
    // step out changes nothing, so one more step out returns there.
    if (!d3dManagement)
        return;
    const float before = d3dManagement->GetZoomValue();
    d3dManagement->ApplyZoomStep(-1);
    const float after = d3dManagement->GetZoomValue();
    d3dManagement->ApplyZoomStep(1);
    if (before == after)
        d3dManagement->ApplyZoomStep(-1);
}

HScreenManageDialog *StagecoreWindow::ScreenManageDialog(const QString &projectFile)
{
    if (screenManageDialog)
        return screenManageDialog;
    // Its canvases read their effect where the engine's canvas reads it.
    const HD3DMainWindows *canvas = d3dManagement ? d3dManagement->GetMainCanvas() : nullptr;
    screenManageLanguage = languageHelper->GetCurrentLanguage();
    screenManageDialog =
        new HScreenManageDialog(projectFile, settingsFile, this,
                                canvas ? canvas->ApplicationFolder() : QCoreApplication::applicationDirPath());
    connect(screenManageDialog, &HScreenManageDialog::signalApplication, this, [this](QString file) {
        if (d3dManagement)
            d3dManagement->SetProjectFile(file);
        ReloadScreens();
    });
    connect(screenManageDialog, &HScreenManageDialog::ProjectFileMissingSignal, this,
            &StagecoreWindow::ProjectFileMissingSignal);
    screenManageDialog->SetWriteGuard(
        [this](const QString &file) { return projectWriteGuard ? projectWriteGuard(file) : QString(); });
    return screenManageDialog;
}

void StagecoreWindow::DropScreenManageDialog()
{
    // It may be running its modal loop below us: let that loop end first.
    if (screenManageDialog)
        screenManageDialog->deleteLater();
    screenManageDialog = nullptr;
}

} // namespace Lumo
