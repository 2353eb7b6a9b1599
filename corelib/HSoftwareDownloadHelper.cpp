/*
 * Runs an update in two network steps: CheckRemoteFile fetches the manifest, then
 * StartDownloadSoftware fetches the package it describes, so a download needs a successful check
 * first. Replies arrive through slots on the event loop, and reply_ holds the current transfer for
 * both steps. Package bytes go to a part file and a running hash together, and the file takes its
 * final name once size and hash match. Failures pass through FailCheck or FailDownload, which log
 * the reason and set the status that callers poll.
 */
#include "HSoftwareDownloadHelper.h"

#include "HConfigHelper.h"
#include "HLogger.h"
#include "HTools.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>

namespace Lumo {

namespace {

constexpr qint64 MaxManifestBytes = 64 * 1024;
const char ManifestName[] = "manifest.json";
const char PartSuffix[] = ".part";
// The project's release key; config.ini's "publicKey" replaces it.
const char BuiltInPublicKey[] = "82AevkOiShVxaTnfozhCqh9EHa/XE2jBuSBPMYtJBLQ=";

// HTTPS anywhere; plain HTTP only to this machine, where nobody can listen in.
bool IsAllowedAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == "https")
        return true;
    // The host is parsed as a literal IP address and not looked up, so over plain HTTP the name
    // "localhost" is refused.
    const QHostAddress address(url.host());
    return scheme == "http" && !address.isNull() && address.isLoopback();
}

QUrl FileUrl(QUrl base, const QString &fileName)
{
    // Adds the slash a base path may lack: "/updates" and "/updates/" both lead to
    // "/updates/manifest.json".
    QString path = base.path();
    if (!path.endsWith('/'))
        path += '/';
    base.setPath(path + fileName);
    return base;
}

QNetworkRequest Request(const QUrl &url, int transferTimeoutMs)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMs);
    // A redirect could leave the allowed addresses; the service serves directly.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

// Empty when the reply delivered a successful answer, else why not.
// A reply that never came from the service, as against one it gave.
bool NeverReached(QNetworkReply *reply)
{
    // Qt numbers connection and proxy errors below ContentAccessDenied and content and server
    // errors from there up, so one comparison separates the groups.
    return reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied;
}

QString ReplyFault(QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    // With redirects left unfollowed, a 302 arrives with no error set, so this range check is what
    // turns it into a fault.
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (code < 200 || code > 299)
        return QString("the service answered HTTP %1").arg(code);
    return {};
}

void Warn(const QString &message)
{
    LogWarning(("Software update: " + message).toStdString());
}

} // namespace

HSoftwareDownloadHelper::HSoftwareDownloadHelper(QObject *parent)
    : QObject(parent)
{
}

HSoftwareDownloadHelper::~HSoftwareDownloadHelper()
{
    // The child network_ still exists here, since QObject deletes its children later; a running
    // transfer stops and its part file goes.
    reset();
}

void HSoftwareDownloadHelper::init()
{
    HConfigHelper config(HTools::AppConfigLocation() + "/configer/config.ini");
    const QString base = config.Get("Update", "baseUrl").toString().trimmed();
    const QString key = config.Get("Update", "publicKey").toString().trimmed();
    baseUrl_ = base.isEmpty() ? QUrl() : QUrl(base, QUrl::StrictMode);
    publicKey_ = QByteArray::fromBase64(key.isEmpty() ? DefaultPublicKey() : key.toLatin1());
    if (!network_)
        network_ = new QNetworkAccessManager(this);
}

void HSoftwareDownloadHelper::reset()
{
    DropReply();
    if (partFile_) {
        partFile_->remove();
        partFile_.reset();
    }
    manifest_ = HUpdateManifest();
    needUpdate_ = false;
    status_ = NothingYet;
    checkFault_ = NoCheckFault;
    progress_ = 0;
}

void HSoftwareDownloadHelper::CheckRemoteFile(const QString &, const RemoteFileInfo &running)
{
    reset();
    running_ = running;
    // Settings load by themselves for the first check only; a later change in config.ini takes
    // effect after another init().
    if (!network_)
        init();
    if (baseUrl_.isEmpty()) {
        FailCheck(NoServiceSet, "no address is set (config.ini, group \"Update\", key \"baseUrl\")");
        return;
    }
    if (!IsAllowedAddress(baseUrl_)) {
        FailCheck(AddressRefused, "refused \"" + baseUrl_.toString() + "\": only HTTPS, or plain HTTP to a loopback address");
        return;
    }
    // The status stays NothingYet while the manifest is under way; ManifestArrived sets the
    // outcome.
    reply_ = network_->get(Request(FileUrl(baseUrl_, ManifestName), transferTimeoutMs_));
    connect(reply_, &QNetworkReply::finished, this, &HSoftwareDownloadHelper::ManifestArrived);
}

void HSoftwareDownloadHelper::ManifestArrived()
{
    QNetworkReply *reply = reply_;
    reply_ = nullptr;
    reply->deleteLater();
    const QString fault = ReplyFault(reply);
    if (!fault.isEmpty()) {
        FailCheck(NeverReached(reply) ? ServiceUnreachable : UnusableAnswer,
                  "the manifest could not be fetched: " + fault);
        // Has to follow FailCheck, which sets CheckFailed: a timeout replaces that status but
        // keeps the fault ServiceUnreachable.
        if (reply->error() == QNetworkReply::TimeoutError || reply->error() == QNetworkReply::OperationCanceledError)
            status_ = TimedOut;
        return;
    }
    if (reply->bytesAvailable() > MaxManifestBytes) {
        FailCheck(UnusableAnswer, "the manifest is larger than it can be");
        return;
    }
    QString error;
    HUpdateManifest manifest = HUpdateManifest::Parse(reply->readAll(), publicKey_, &error);
    if (!manifest.IsValid()) {
        FailCheck(UnusableAnswer, error);
        return;
    }
    manifest_ = manifest;
    needUpdate_ = CompareVersions(manifest_.Version(), running_.version) > 0;
    status_ = CheckFinished;
}

void HSoftwareDownloadHelper::StartDownloadSoftware()
{
    // Cuts off a transfer still running before partFile_ is replaced, so its data cannot reach the
    // new file.
    DropReply();
    if (!manifest_.IsValid() || !network_) {
        FailDownload(DownloadFailed, "there is no checked package to download");
        return;
    }
    QDir().mkpath(DownloadFolder());
    partFile_ = std::make_unique<QFile>(PackagePath() + PartSuffix);
    if (!partFile_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        FailDownload(DownloadFailed, "cannot write " + partFile_->fileName() + ": " + partFile_->errorString());
        return;
    }
    partHash_.reset();
    received_ = 0;
    progress_ = 0;
    status_ = Downloading;
    reply_ = network_->get(Request(FileUrl(baseUrl_, manifest_.FileName()), transferTimeoutMs_));
    connect(reply_, &QNetworkReply::readyRead, this, &HSoftwareDownloadHelper::PackageDataArrived);
    connect(reply_, &QNetworkReply::finished, this, &HSoftwareDownloadHelper::PackageArrived);
}

void HSoftwareDownloadHelper::PackageDataArrived()
{
    const QByteArray data = reply_->readAll();
    received_ += data.size();
    // Checked before writing, so the part file cannot outgrow the published size however much the
    // service sends.
    if (received_ > manifest_.Size()) {
        FailDownload(DownloadFailed, "the package is larger than published");
        return;
    }
    if (partFile_->write(data) != data.size()) {
        FailDownload(DownloadFailed, "cannot write " + partFile_->fileName() + ": " + partFile_->errorString());
        return;
    }
    partHash_.addData(data);
    // Whole percent, rounded down: 512 of 2048 bytes give 25. A size of 0 skips the division and
    // counts as 100.
    progress_ = manifest_.Size() > 0 ? int(received_ * 100 / manifest_.Size()) : 100;
}

void HSoftwareDownloadHelper::PackageArrived()
{
    // Takes the bytes still unread. A failure in there drops the reply, which leaves reply_ null
    // and ends this function.
    PackageDataArrived();
    if (!reply_)
        return; // the data already failed the download
    QNetworkReply *reply = reply_;
    reply_ = nullptr;
    reply->deleteLater();
    const QString fault = ReplyFault(reply);
    if (!fault.isEmpty()) {
        // Our own aborts disconnect first, so a cancelled transfer is the transfer timeout.
        const bool timedOut = reply->error() == QNetworkReply::TimeoutError ||
                              reply->error() == QNetworkReply::OperationCanceledError;
        FailDownload(timedOut ? TimedOut : DownloadFailed, "the package could not be fetched: " + fault);
        return;
    }
    // Flushing brings out write errors, such as a full disk, that buffered writes have not
    // reported yet.
    if (!partFile_->flush()) {
        FailDownload(DownloadFailed, "cannot write " + partFile_->fileName() + ": " + partFile_->errorString());
        return;
    }
    partFile_->close();
    if (received_ != manifest_.Size() || partHash_.result().toHex() != manifest_.Sha256()) {
        FailDownload(DownloadFailed, "the package does not match its published size and SHA-256");
        return;
    }
    // QFile::rename() does not overwrite, so an older package of the same name has to go first.
    QFile::remove(PackagePath());
    if (!partFile_->rename(PackagePath())) {
        FailDownload(DownloadFailed, "cannot move the package into place: " + partFile_->errorString());
        return;
    }
    // After the rename this QFile names the finished package; releasing it without remove() keeps
    // a later reset() from deleting that package.
    partFile_.reset();
    progress_ = 100;
    status_ = DownloadFinished;
}

bool HSoftwareDownloadHelper::checkLocalExistLatestSoftware() const
{
    if (!manifest_.IsValid())
        return false;
    QFile file(PackagePath());
    // The size comparison comes first because it is cheap and spares hashing a file of the wrong
    // length.
    if (!file.open(QIODevice::ReadOnly) || file.size() != manifest_.Size())
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return hash.addData(&file) && hash.result().toHex() == manifest_.Sha256();
}

void HSoftwareDownloadHelper::FailCheck(int fault, const QString &reason)
{
    checkFault_ = fault;
    Warn("the version check failed: " + reason);
    manifest_ = HUpdateManifest();
    needUpdate_ = false;
    status_ = CheckFailed;
}

void HSoftwareDownloadHelper::FailDownload(int status, const QString &reason)
{
    Warn("the download failed: " + reason);
    // The reply goes before the file, so no slot runs without partFile_. The manifest stays, so a
    // download can be retried without a new check.
    DropReply();
    if (partFile_) {
        partFile_->remove();
        partFile_.reset();
    }
    status_ = status;
}

void HSoftwareDownloadHelper::DropReply()
{
    if (!reply_)
        return;
    QNetworkReply *reply = reply_;
    // The order matters: abort() emits finished() at once, so the slots are disconnected first and
    // reply_ is already null. deleteLater() is needed because this can run inside a slot that the
    // reply itself called.
    reply_ = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

QString HSoftwareDownloadHelper::PackagePath() const
{
    return DownloadFolder() + "/" + manifest_.FileName();
}

QString HSoftwareDownloadHelper::DownloadFolder()
{
    return HTools::AppConfigLocation() + "/download";
}

QByteArray HSoftwareDownloadHelper::DefaultPublicKey()
{
    return BuiltInPublicKey;
}

int HSoftwareDownloadHelper::CompareVersions(const QString &a, const QString &b)
{
    // Parts compare as numbers, not as text: for "2.10" against "2.9" the first parts tie, then 10
    // exceeds 9 and the result is 1.
    const QStringList left = a.split('.');
    const QStringList right = b.split('.');
    for (int i = 0; i < qMax(left.size(), right.size()); ++i) {
        const qulonglong x = i < left.size() ? left[i].trimmed().toULongLong() : 0;
        const qulonglong y = i < right.size() ? right[i].trimmed().toULongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace Lumo
