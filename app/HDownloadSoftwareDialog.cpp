/*
 * Leads the user from the version check through the download to starting the installer. A timer
 * polls the helper's status, and each status sets the message, the Confirm button and step, which
 * decides what the next Confirm does. In automatic mode the dialog hides while it works, shows
 * itself to offer the install and reports its end through signals. Installing asks the program to
 * quit through CloseSoftwareSignal, and the receiver must call StartInstaller while that signal is
 * being handled.
 */
#include "HDownloadSoftwareDialog.h"

#include "HDialogForm.h"
#include "HSoftwareDownloadHelper.h"
#include "HTools.h"
#include "ui_HDownloadSoftwareDialog.h"

#include <QFile>
#include <QProcess>
#include <QTimer>

using Lumo::HSoftwareDownloadHelper;

namespace {

constexpr int PollIntervalMs = 500;

// One starter shared by all dialogs; while it is empty, StartDetached uses QProcess.
HDownloadSoftwareDialog::ProcessStarter &Starter()
{
    static HDownloadSoftwareDialog::ProcessStarter starter;
    return starter;
}

bool StartDetached(const QString &program, const QStringList &arguments)
{
    return Starter() ? Starter()(program, arguments) : QProcess::startDetached(program, arguments);
}

} // namespace

HDownloadSoftwareDialog::HDownloadSoftwareDialog(QWidget *parent)
    : HDownloadSoftwareDialogBase(parent)
    , ui(std::make_unique<Ui::HDownloadSoftwareDialog>())
{
    InstallForm(this, *ui);
    setFixedSize(449, 249);
    SetTitle(tr("SoftwareUpdate"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &HDownloadSoftwareDialog::on_pushButtonOk_clicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &HDownloadSoftwareDialog::on_pushButtonCancel_clicked);
    SetMessage(tr("Detecting..."));
    // There is nothing to confirm until a status has been read.
    ui->pushButtonOk->setEnabled(false);
    ui->progressBar->hide();
    ui->downloadStateLabel->setWordWrap(true);
}

// The timer has no parent and the helper is owned from SetDownloadHelper on, so both are released
// here. deleteLater leaves the deletion to the event loop, which matters when the dialog goes
// during one of their signals.
HDownloadSoftwareDialog::~HDownloadSoftwareDialog()
{
    if (pollTimer)
        pollTimer->deleteLater();
    if (helper)
        helper->deleteLater();
}

void HDownloadSoftwareDialog::SetDownloadHelper(HSoftwareDownloadHelper *downloadHelper)
{
    helper = downloadHelper;
}

void HDownloadSoftwareDialog::SetAutoUpdate(bool on)
{
    automatic = on;
}

void HDownloadSoftwareDialog::StartCheck()
{
    // Made once and used again by later checks, so the timeout is connected a single time.
    if (!pollTimer) {
        pollTimer = new QTimer();
        connect(pollTimer, &QTimer::timeout, this, &HDownloadSoftwareDialog::onTimerOutCheckDownload);
    }
    pollTimer->setInterval(PollIntervalMs);
    pollTimer->start();
    // Each new check has to find the package for itself.
    packageAlreadyLocal = false;
}

void HDownloadSoftwareDialog::StopCheck()
{
    if (pollTimer)
        pollTimer->stop();
}

void HDownloadSoftwareDialog::SetProcessStarter(ProcessStarter starter)
{
    Starter() = std::move(starter);
}

QString HDownloadSoftwareDialog::PackagePath(const QString &fileName)
{
    return Lumo::HTools::AppConfigLocation() + "/download/" + fileName;
}

// Runs on every tick, so a status that stays the same is handled again each time; branches that
// must act once stop the timer or change the status.
void HDownloadSoftwareDialog::onTimerOutCheckDownload()
{
    if (!helper)
        return;
    switch (helper->GetDownloadState()) {
    case HSoftwareDownloadHelper::NothingYet:
        if (automatic)
            hide();
        break;
    case HSoftwareDownloadHelper::CheckFailed:
        ReportFailure(CheckFailureText(helper->GetCheckFault()));
        break;
    case HSoftwareDownloadHelper::CheckFinished:
        CheckFinished();
        break;
    case HSoftwareDownloadHelper::Downloading:
        ui->progressBar->show();
        ui->progressBar->setValue(helper->GetProgress());
        break;
    case HSoftwareDownloadHelper::TimedOut:
        ReportFailure(tr("Link Timeout, Please Check Network !!!"));
        break;
    case HSoftwareDownloadHelper::DownloadFailed:
        ReportFailure(tr("Download Fail, Please Check Network !!!"));
        break;
    case HSoftwareDownloadHelper::DownloadFinished:
        DownloadFinished();
        break;
    default:
        break;
    }
}

QString HDownloadSoftwareDialog::CheckFailureText(int fault)
{
    switch (fault) {
    case HSoftwareDownloadHelper::NoServiceSet:
        return tr("No update service is set up, so no newer version can be looked for.");
    case HSoftwareDownloadHelper::AddressRefused:
        return tr("The address of the update service is refused: only HTTPS can be used.");
    case HSoftwareDownloadHelper::UnusableAnswer:
        return tr("The update service gave an answer that cannot be used.");
    // Other faults are put down to the network.
    default:
        return tr("Detecting Version Fail, Please Check Network !!!");
    }
}

// An interactive dialog keeps polling, so that a later status still shows, and
// its Confirm acknowledges the failure by closing; an automatic one reports the
// failure and hides.
void HDownloadSoftwareDialog::ReportFailure(const QString &message)
{
    ShowFailure(message);
    if (!automatic)
        return;
    // Stopped before the signal, so that the next tick cannot report the same failure again.
    StopCheck();
    emit UpdateSoftwareFailSignal();
    hide();
}

// Ends the check when nothing newer exists. Otherwise a manual dialog waits for Confirm, to
// install a package already here or to download one, while an automatic one goes on by itself.
void HDownloadSoftwareDialog::CheckFinished()
{
    if (automatic)
        hide();
    if (!helper->GetNeedUpdateSoftware()) {
        StopCheck();
        if (automatic) {
            emit UpdateSoftwareDoneSignal();
            hide();
        } else {
            SetMessage(tr("The Software Is Up To Date !!!"));
            ui->pushButtonOk->setEnabled(false);
        }
        return;
    }
    const bool local = helper->checkLocalExistLatestSoftware();
    if (!automatic) {
        if (local) {
            // The status is still CheckFinished, so another tick would run the check of the
            // package again.
            StopCheck();
            OfferInstall(tr("The software has been downloaded, click confirmation key to exit the software and enter "
                            "the installation program."));
        } else {
            SetMessage(tr("Click confirmation key to download the latest software package."));
            ui->pushButtonOk->setEnabled(true);
            // Polling goes on here, as it is what will show the progress and the end of the
            // download.
            step = StartDownload;
        }
        return;
    }
    if (local) {
        OfferInstall(tr("The software has been downloaded, click confirmation key to exit the software and enter the "
                        "installation program."));
        // Spares DownloadFinished a second check of the package. The status set next makes the
        // following tick go there, which shows the hidden dialog with the offer.
        packageAlreadyLocal = true;
        helper->SetDownloadStatus(HSoftwareDownloadHelper::DownloadFinished);
    } else {
        SetMessage(tr("Downloading the latest software package..."));
        helper->StartDownloadSoftware();
        ui->pushButtonOk->setEnabled(false);
        // Confirm is disabled meanwhile, so only Cancel reads this step: in automatic mode it then
        // reports the update as done.
        step = Install;
        // A download that failed at once keeps its status, for the next poll to report.
        const int status = helper->GetDownloadState();
        if (status != HSoftwareDownloadHelper::TimedOut && status != HSoftwareDownloadHelper::DownloadFailed)
            helper->SetDownloadStatus(HSoftwareDownloadHelper::Downloading);
        packageAlreadyLocal = false;
    }
}

void HDownloadSoftwareDialog::DownloadFinished()
{
    // The finished status would otherwise be handled again on each tick.
    StopCheck();
    if (!automatic) {
        ui->progressBar->show();
        ui->progressBar->setValue(100);
        if (helper->checkLocalExistLatestSoftware())
            OfferInstall(tr("The software has been downloaded, click confirmation key to exit the software and enter "
                            "the installation program."));
        else
            ShowDataError();
        return;
    }
    ui->progressBar->hide();
    // CheckFinished has hidden the dialog, and the offer needs the user's answer.
    show();
    if (packageAlreadyLocal || helper->checkLocalExistLatestSoftware()) {
        OfferInstall(tr("The software has been updated, click confirmation key to exit the software and enter the "
                        "installation program."));
        return;
    }
    ShowDataError();
    emit UpdateSoftwareFailSignal();
    hide();
}

void HDownloadSoftwareDialog::OfferInstall(const QString &message)
{
    SetMessage(message);
    ui->pushButtonOk->setEnabled(true);
    // Only marked for translation here: SetOkText keeps the source text, so that RetranslateUi can
    // translate it again into another language.
    SetOkText(QT_TR_NOOP("Install"));
    step = Install;
}

void HDownloadSoftwareDialog::ShowDataError()
{
    ShowFailure(tr("A data error has occurred in the latest software package that was just downloaded."));
}

void HDownloadSoftwareDialog::ShowFailure(const QString &message)
{
    SetMessage(message);
    ui->pushButtonOk->setEnabled(true);
    SetOkText(QT_TR_NOOP("Comfirm"));
    // Confirm has no case of its own for this step; it takes the default branch, which closes or
    // hides the dialog.
    step = AcknowledgeFailure;
}

void HDownloadSoftwareDialog::on_pushButtonOk_clicked()
{
    switch (step) {
    case StartDownload:
        SetMessage(tr("Please waiting, Downloading...."));
        if (helper)
            helper->StartDownloadSoftware();
        ui->pushButtonOk->setEnabled(false);
        break;
    case Install: {
        // Kept before the message is replaced, so that InstallPackage can put the offer back when
        // the program does not quit.
        const QString offer = ui->downloadStateLabel->text();
        // A tick during the quit could overwrite the message and the step.
        StopCheck();
        SetMessage(tr("Please waiting, Entering the installation."));
        ui->pushButtonOk->setEnabled(false);
        InstallPackage(offer);
        break;
    }
    default:
        if (automatic) {
            emit UpdateSoftwareFailSignal();
            hide();
        } else {
            close();
        }
        break;
    }
}

void HDownloadSoftwareDialog::on_pushButtonCancel_clicked()
{
    // Turning down the install still ends an automatic update, so whoever waits for it hears that
    // it is done.
    if (automatic && step == Install)
        emit UpdateSoftwareDoneSignal();
    close();
}

// The package was checked when it arrived, but it lay in a folder the user can
// write since: it is hashed again right before the program is asked to quit,
// and the receiver starts it only once the quit is certain, so that it never
// runs beside a program that stayed (unsaved work, Cancel at the save prompt).
void HDownloadSoftwareDialog::InstallPackage(const QString &offer)
{
    const QString path = PackagePath(helper ? helper->GetSoftwareFileName() : QString());
    // An empty name is tested by itself, because PackagePath would then give the download folder,
    // which may well exist.
    if (!helper || helper->GetSoftwareFileName().isEmpty() || !QFile::exists(path)) {
        ShowFailure(tr("The software package does not exist !!!"));
        return;
    }
    if (!helper->checkLocalExistLatestSoftware()) {
        ShowDataError();
        return;
    }
    // Both results are cleared before the signal and read after it; StartInstaller sets them in
    // between. The receiver therefore has to be connected directly: with a queued call
    // quitRequested would be false again by the time StartInstaller ran.
    installerStarted = false;
    packageChanged = false;
    quitRequested = true;
    emit CloseSoftwareSignal();
    quitRequested = false;
    if (packageChanged) {
        ShowDataError();
        return;
    }
    // StartInstaller was not reached, as when the user cancels at the save prompt: the offer
    // returns and Confirm can be pressed again.
    if (!installerStarted) {
        OfferInstall(offer);
        return;
    }
    close();
}

// The quit takes as long as the operator does (the save prompt, a whole project
// save), and the package lies in the user's folder all the while: it is hashed
// once more right before it is made executable.
bool HDownloadSoftwareDialog::StartInstaller()
{
    // Only a quit asked for by InstallPackage may start the installer; any other way of closing
    // the program gets false here.
    if (!quitRequested)
        return false;
    // A second call during the same quit reports success without starting the installer twice.
    if (installerStarted)
        return true;
    if (!helper->checkLocalExistLatestSoftware()) {
        packageChanged = true;
        return false;
    }
    installerStarted = true;
    const QString path = PackagePath(helper->GetSoftwareFileName());
    // Adds the right to execute to the permissions the file has, since a downloaded file usually
    // comes without it.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    StartDetached(path, QStringList());
    if (automatic)
        emit UpdateSoftwareDoneSignal();
    return true;
}

// The message stays as it is: the next status the dialog reads brings its own.
void HDownloadSoftwareDialog::RetranslateUi()
{
    SetTitle(tr("SoftwareUpdate"));
    ui->pushButtonCancel->setText(tr("Cancel"));
    // Translates the source text kept by SetOkText, so the button keeps its present meaning in the
    // new language.
    ui->pushButtonOk->setText(tr(okText));
}

void HDownloadSoftwareDialog::SetOkText(const char *source)
{
    okText = source;
    ui->pushButtonOk->setText(tr(source));
}

void HDownloadSoftwareDialog::SetMessage(const QString &text)
{
    ui->downloadStateLabel->setText(text);
}
