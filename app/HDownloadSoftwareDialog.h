#pragma once

#include "HDownloadSoftwareDialogBase.h"

#include <QStringList>

#include <functional>
#include <memory>

class QTimer;

namespace Ui {
class HDownloadSoftwareDialog;
}

// The "SoftwareUpdate" dialog. Every 500 ms it reads the download helper's
// status and turns it into a message, the progress bar and what its OK button
// does next. Interactive mode runs modally; automatic mode stays hidden until
// a package is ready to install. A package is started only after it has been
// checked once more against its published size and SHA-256, and only once the
// program's quit is certain.
class HDownloadSoftwareDialog : public HDownloadSoftwareDialogBase
{
    Q_OBJECT

public:
    // Starts a program detached; true when it started.
    using ProcessStarter = std::function<bool(const QString &program, const QStringList &arguments)>;

    explicit HDownloadSoftwareDialog(QWidget *parent);
    ~HDownloadSoftwareDialog() override;

    void SetDownloadHelper(Lumo::HSoftwareDownloadHelper *helper) override;
    void SetAutoUpdate(bool on) override;
    void StartCheck() override;
    void StopCheck() override;
    bool StartInstaller() override;
    // Title and buttons; the message follows the next status.
    void RetranslateUi() override;

    // Tests start no real process; an empty starter restores the real one.
    static void SetProcessStarter(ProcessStarter starter);
    static QString PackagePath(const QString &fileName);

private slots:
    void onTimerOutCheckDownload();
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();

private:
    enum Step { StartDownload = 0, Install = 1, AcknowledgeFailure = 2 };

    void CheckFinished();
    void DownloadFinished();
    void ReportFailure(const QString &message);
    // What the operator is told for a check that failed with this fault.
    static QString CheckFailureText(int fault);
    void OfferInstall(const QString &message);
    void ShowDataError();
    // The message, with OK as "Comfirm" closing the dialog.
    void ShowFailure(const QString &message);
    // `offer` is the message to show again when the program does not quit.
    void InstallPackage(const QString &offer);
    void SetMessage(const QString &text);
    // `source` is the untranslated text, kept for a language switch.
    void SetOkText(const char *source);

    std::unique_ptr<Ui::HDownloadSoftwareDialog> ui;
    Lumo::HSoftwareDownloadHelper *helper = nullptr;
    QTimer *pollTimer = nullptr;
    // The form's text of OK until a state gives it another.
    const char *okText = "Comfirm";
    int step = StartDownload;
    bool automatic = false;
    bool packageAlreadyLocal = false;
    // Set while CloseSoftwareSignal is out, when the package has just been checked.
    bool quitRequested = false;
    bool installerStarted = false;
    // The package no longer checked out when it was to be started.
    bool packageChanged = false;
};
