#pragma once

#include "CorelibGlobal.h"
#include "HUpdateManifest.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

namespace Lumo {

// What the running program is: the version the published one is compared with.
struct CORELIB_EXPORT RemoteFileInfo
{
    QString version;
    QString build;
    QString note;
};

// The update client. It fetches the signed manifest of the latest package from
// the update service, compares versions, and downloads the package into
// "<AppConfigLocation>/download/", renaming it into place only when its size
// and SHA-256 match the manifest. Its dialog polls the status. The service's
// address and verification key are read from config.ini, group "Update"
// ("baseUrl", "publicKey"); the address must be HTTPS, or plain HTTP to a
// loopback address. Everything runs on the thread that owns the helper. What
// the update dialog reads is virtual, so that its tests can script a helper.
class CORELIB_EXPORT HSoftwareDownloadHelper : public QObject
{
    Q_OBJECT

public:
    enum DownloadStatus {
        NothingYet = 0,
        NoReaction = 1,
        CheckFailed = 2,
        CheckFinished = 3,
        Downloading = 4,
        TimedOut = 5,
        DownloadFailed = 6,
        DownloadFinished = 7,
    };

    // Why the last check ended with CheckFailed.
    enum CheckFault {
        NoCheckFault = 0,
        NoServiceSet = 1,
        AddressRefused = 2,
        ServiceUnreachable = 3,
        UnusableAnswer = 4,
    };

    explicit HSoftwareDownloadHelper(QObject *parent = nullptr);
    ~HSoftwareDownloadHelper() override;

    // Reads the settings and makes the network access.
    void init();
    // Stops any transfer and forgets the last check.
    void reset();
    // Asks the service for the latest package; `reserved` is not used.
    void CheckRemoteFile(const QString &reserved, const RemoteFileInfo &running);
    virtual void StartDownloadSoftware();

    virtual int GetDownloadState() const { return status_; }
    virtual int GetCheckFault() const { return checkFault_; }
    virtual void SetDownloadStatus(int status) { status_ = status; }
    // Percent of the package received.
    virtual int GetProgress() const { return progress_; }
    virtual bool GetNeedUpdateSoftware() const { return needUpdate_; }
    // Whether the package of the last check lies in the download folder with
    // the published size and SHA-256; reads the whole file each time.
    virtual bool checkLocalExistLatestSoftware() const;
    virtual QString GetSoftwareFileName() const { return manifest_.FileName(); }
    RemoteFileInfo GetRunningInfo() const { return running_; }

    // Negative, zero or positive as `a` is older, the same or newer; missing
    // parts count as 0 ("2.1" equals "2.1.0.0"), a part that is no number as 0.
    // A transfer that receives nothing for this long ends with status 5.
    void SetTransferTimeoutMs(int milliseconds) { transferTimeoutMs_ = milliseconds; }

    static int CompareVersions(const QString &a, const QString &b);
    static QString DownloadFolder();
    // The key used when the settings name none (base64 of the raw 32 bytes).
    static QByteArray DefaultPublicKey();

private:
    void ManifestArrived();
    void PackageDataArrived();
    void PackageArrived();
    void FailCheck(int fault, const QString &reason);
    void FailDownload(int status, const QString &reason);
    void DropReply();
    QString PackagePath() const;

    QNetworkAccessManager *network_ = nullptr;
    QNetworkReply *reply_ = nullptr;
    QUrl baseUrl_;
    QByteArray publicKey_;
    RemoteFileInfo running_;
    HUpdateManifest manifest_;
    std::unique_ptr<QFile> partFile_;
    QCryptographicHash partHash_{QCryptographicHash::Sha256};
    qint64 received_ = 0;
    int transferTimeoutMs_ = 30000;
    int status_ = NothingYet;
    int checkFault_ = NoCheckFault;
    int progress_ = 0;
    bool needUpdate_ = false;
};

} // namespace Lumo
