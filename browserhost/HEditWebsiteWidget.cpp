/*
 * Runs the window in which an operator chooses a web page, between a host process on a socket link
 * and a CEF browser. OpenWebsite sizes the window, creates the browser and starts a sender thread
 * that presents frames and tells the host the shared texture handle. Browser callbacks, link
 * callbacks and the sender run off the GUI thread: they reach the widgets through queued calls,
 * and m_infoLock guards the resource record they share. OK, Cancel and closing the window report
 * to the host and then hide the window, which can be shown again.
 */
#include "HEditWebsiteWidget.h"

#include "HCefBrowserClient.h"
#include "HCefBrowserWidget.h"
#include "HFramedWindowPlace.h"
#include "HHostExit.h"
#include "IPCHServerCef.h"
#include "ui_HEditWebsiteWidget.h"

#include <HBaseIPCType.h>
#include <HIPCWebShow.h>
#include <HUpdateWebTextureHandle.h>
#include <HWebOnClose.h>
#include <HWebOnOk.h>
#include <HWebsiteWebPageSizeType.h>
#include <ServerPlace.h>

#include <CefBinaryValue.h>
#include <CefImage.h>

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDebug>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QStandardPaths>
#include <QWindow>

#include <chrono>
#include <utility>
#include <vector>

namespace {

const char kDefaultIcon[] = ":/images/browser/defaulticon.png";
const int kMinPageWidth = 800;
const int kMaxPageWidth = 3840;
const int kMinPageHeight = 600;
const int kMaxPageHeight = 2160;
// The window around the page, as the form lays it out: a 1 px margin around the
// browser, the 34 px address row, the 39 px status row and two 6 px gaps. The
// browser thus gets exactly the page size in a window sized from it; the form's
// maximum size is the window of the largest page.
const int kWindowExtraWidth = 2;
// 2 + 34 + 39 + 12 = 87, so a page of 1920 x 1080 needs a window of 1922 x 1167.
const int kWindowExtraHeight = 87;
// The form's least window, made smaller only on a screen smaller than it.
const QSize kMinWindowSize(800, 600);
const int kIconSide = 20;
// The sender's passes: while frames are presented, and otherwise.
const int kPresentingPassMs = 15;
const int kIdlePassMs = 500;
// An idle pass lasts about as long as 33 presenting ones (500 / 15), so it counts for 32: the
// sender's counter grows at nearly the same rate by the clock in both states.
const int kIdlePassWeight = 32;
// The counter has to exceed this before an unchanged handle is sent again: after 126 presenting
// passes, at least 1.9 s, or after four idle ones (4 x 32 = 128), 2 s.
const int kRefreshAfter = 125;

QPixmap IconSized(const QPixmap &pixmap)
{
    // The aspect ratio is given up for a fixed square: an icon of 64 x 32 is squeezed to 20 x 20.
    return pixmap.scaled(kIconSide, kIconSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

struct Texts {
    const char *ok;
    const char *cancel;
    const char *okTip;
    const char *cancelTip;
    const char *back;
    const char *forward;
    const char *reload;
};

const Texts kChineseTexts{"确定", "取消", "确定 (Ctrl+Return)", "取消 (Esc)", "后退", "前进", "重载"};
const Texts kEnglishTexts{"OK", "Cancel", "OK (Ctrl+Return)", "Cancel (Esc)", "Back", "Forward", "Reload"};

// Ctrl+Return, or Ctrl+Enter on the keypad.
bool IsConfirmKey(const QKeyEvent *event)
{
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Qt adds KeypadModifier to the keypad's Enter, so it is masked out. What remains must be
    // Control alone: Ctrl+Shift+Return does not confirm.
    return returnKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool IsCancelKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
}

// In the address line: Return loads the address, Ctrl+Return confirms the edit.
bool IsLoadKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return && !IsConfirmKey(event);
}

} // namespace

HEditWebsiteWidget::HEditWebsiteWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::HEditWebsiteWidget>())
    , m_configFolder(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
    , m_ending(Lumo::ExitHostProcess)
{
    // Qt needs this call for resources linked in from a static library, and it has to run before
    // the first ":/images" path is loaded.
    Q_INIT_RESOURCE(browserhost);
    m_ui->setupUi(this);
    m_ui->urlText->setFont(QFont(QString::fromUtf8("微软雅黑"), 12));
    m_ui->urlText->setAlignment(Qt::Alignment(5));
    m_ui->urlText->installEventFilter(this);
    // Qt asks the filter installed last first. The browser widget installed its own in its
    // constructor, during setupUi, so this window sees a key before that filter can send it to the
    // page, and can keep the dialog's keys back.
    m_ui->browserwidget->installEventFilter(this);
    m_ui->reloadBtn->setIcon(QIcon(QStringLiteral(":/images/browser/reload.png")));
    SetIcons(QPixmap(QLatin1String(kDefaultIcon)));
    m_network = new QNetworkAccessManager(this);
    ConnectSignals();
    // winId() creates the native window; before that windowHandle() is null and the filter on the
    // next line could not be installed.
    m_resourceInfo.winId = int(winId());
    windowHandle()->installEventFilter(this);
    m_place = new HFramedWindowPlace(this, kMinWindowSize);
    m_reloadTimer.setObjectName(QStringLiteral("reloadTimer"));
    m_resizeTimer.setObjectName(QStringLiteral("resizeTimer"));
    m_reloadTimer.setSingleShot(true);
    // Starting a running timer begins its wait anew, so a burst of resize events ends in a single
    // UpdateCEFSizeSlot.
    m_resizeTimer.setSingleShot(true);
    connect(&m_resizeTimer, &QTimer::timeout, this, &HEditWebsiteWidget::UpdateCEFSizeSlot);
    connect(&m_reloadTimer, &QTimer::timeout, this, &HEditWebsiteWidget::ReloadSlot);
}

HEditWebsiteWidget::~HEditWebsiteWidget()
{
    // The sender ends the process once it stops; what follows runs only when
    // it never started, or in tests that keep the process.
    StopSender();
    if (m_browserWidget)
        m_browserWidget->CloseBrowser();
    if (m_link)
        m_link->Stop();
    m_link.reset();
}

void HEditWebsiteWidget::ConnectSignals()
{
    // These signals may be emitted on the browser's, the link's or the sender's thread; queued,
    // their slots run on the GUI thread, where widgets may be touched. Even an emit on the GUI
    // thread returns before its slot runs, and the slots run in the order of the emits.
    const auto queued = Qt::QueuedConnection;
    connect(this, &HEditWebsiteWidget::backBtnStateChanged, this, &HEditWebsiteWidget::setBackBtnState, queued);
    connect(this, &HEditWebsiteWidget::forwardBtnStateChanged, this, &HEditWebsiteWidget::setForwardBtnState, queued);
    // Favicons travel by two overloads: a string means the image left in m_receivedFavicon or a
    // file, a URL means an icon still to be downloaded.
    connect(this, qOverload<QString>(&HEditWebsiteWidget::faviconChanged), this,
            qOverload<QString>(&HEditWebsiteWidget::setFavicon), queued);
    connect(this, qOverload<QUrl>(&HEditWebsiteWidget::faviconChanged), this,
            qOverload<QUrl>(&HEditWebsiteWidget::setFavicon), queued);
    connect(this, &HEditWebsiteWidget::urlTextStateChanged, this, &HEditWebsiteWidget::setUrlTextState, queued);
    connect(this, &HEditWebsiteWidget::LoadWebsiteProgress, this, &HEditWebsiteWidget::setWebsiteProgress, queued);
    connect(this, &HEditWebsiteWidget::LoadEndSignal, this, &HEditWebsiteWidget::LoadEndSlot, queued);
    connect(this, &HEditWebsiteWidget::titleChanged, this, &HEditWebsiteWidget::titleChangedSlot, queued);
    connect(this, &HEditWebsiteWidget::ResizeSignal, this, &HEditWebsiteWidget::ResizeSlot, queued);
    connect(this, &HEditWebsiteWidget::SaveResourceInfoSignal, this, &HEditWebsiteWidget::SaveResourceInfoSlot, queued);
    connect(this, &HEditWebsiteWidget::ShowSignal, this, &HEditWebsiteWidget::ShowSlot, queued);
    connect(this, &HEditWebsiteWidget::WriteToSocketSignal, this, &HEditWebsiteWidget::WriteToSocketSlot, queued);
}

void HEditWebsiteWidget::SetThumbnailPath(QString path)
{
    QMutexLocker locker(&m_infoLock);
    m_resourceInfo.thumbnailPath = std::move(path);
}

void HEditWebsiteWidget::SetFaviconPath(QString path)
{
    QMutexLocker locker(&m_infoLock);
    m_resourceInfo.faviconPath = std::move(path);
}

// Returns a copy, so that callers can encode it or write files without holding the lock. askedUrl
// is filled in the copy alone: it is the current address once the operator has acted, and empty
// while the page has only moved by itself.
Lumo::HWebsiteIPCHType HEditWebsiteWidget::ResourceInfo() const
{
    QMutexLocker locker(&m_infoLock);
    Lumo::HWebsiteIPCHType info = m_resourceInfo;
    info.askedUrl = m_operatorActed ? info.url : QString();
    return info;
}

// One link per window: a second call changes nothing and returns false. False also comes back from
// a first call when the link has no watchdog.
bool HEditWebsiteWidget::ConnectHost(int port)
{
    if (m_link)
        return false;
    m_link = std::make_unique<Lumo::IPCHServerCef>(port);
    // The ending and both callbacks are set before Connect, because the link may use them as soon
    // as it is connected.
    m_link->SetEnding(m_ending);
    m_link->SetConnectedCallback(&HEditWebsiteWidget::OnHostConnected, this);
    m_link->SetDataCallback(&HEditWebsiteWidget::OnHostData, this);
    m_link->Connect();
    return m_link->HasWatchdog();
}

void HEditWebsiteWidget::OpenWebsite(QString url, int width, int height)
{
    ApplyLanguage();
    m_ui->urlText->setText(url);
    // Acts on a page opened earlier must not count as a choice of this one.
    ForgetOperatorActs();
    // Null up to this point: the slots and buttons take a null m_browserWidget to mean that no
    // page has been opened, and do nothing with it.
    m_browserWidget = m_ui->browserwidget;
    // The size comes before CreateBrowser, which takes the widget's current size for the swap
    // chain and for the client's first view.
    ApplyPageSize(width, height);
    m_browserWidget->SetStartPage(url, m_configFolder);
    // Set before CreateBrowser, which hands the delegate to the client's constructor.
    m_browserWidget->SetDelegate(this);
    m_browserWidget->CreateBrowser();
    m_browserWidget->show();
    setWindowTitle(url);
    // The sender reads the client: it stops before the client changes.
    StopSender();
    m_client = m_browserWidget->GetClient();
    StartSender();
}

void HEditWebsiteWidget::ApplyLanguage()
{
    // Only the exact value "zh_CN" selects Chinese; any other, such as an empty one or "zh_TW",
    // gets English.
    const Texts &texts = m_language == QLatin1String("zh_CN") ? kChineseTexts : kEnglishTexts;
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8(texts.ok));
    m_ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(texts.cancel));
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setToolTip(QString::fromUtf8(texts.okTip));
    m_ui->buttonBox->button(QDialogButtonBox::Cancel)->setToolTip(QString::fromUtf8(texts.cancelTip));
    m_ui->backBtn->setToolTip(QString::fromUtf8(texts.back));
    m_ui->forwardBtn->setToolTip(QString::fromUtf8(texts.forward));
    m_ui->reloadBtn->setToolTip(QString::fromUtf8(texts.reload));
}

void HEditWebsiteWidget::ApplyPageSize(int width, int height)
{
    // The page size is clamped, not refused: 5000 x 300 becomes 3840 x 600, in a window of 3842 x
    // 687.
    const int pageWidth = qBound(kMinPageWidth, width, kMaxPageWidth);
    const int pageHeight = qBound(kMinPageHeight, height, kMaxPageHeight);
    {
        QMutexLocker locker(&m_infoLock);
        m_resourceInfo.resolutionWidth = pageWidth;
        m_resourceInfo.resolutionHeight = pageHeight;
        m_resourceInfo.width = pageWidth + kWindowExtraWidth;
        m_resourceInfo.height = pageHeight + kWindowExtraHeight;
    }
    if (m_browserWidget)
        m_browserWidget->resize(pageWidth, pageHeight);
    // Fit has the last word on the window's size, so the browser may end up with another size than
    // the one recorded above; UpdateCEFSizeSlot then records the real one.
    m_place->Fit(QSize(pageWidth + kWindowExtraWidth, pageHeight + kWindowExtraHeight));
    // Started here as well as in resizeEvent, because no resize event comes when the window
    // already has this size, and the host would get no answer with the new record.
    m_resizeTimer.start(100);
}

void HEditWebsiteWidget::StartSender()
{
    {
        std::lock_guard<std::mutex> lock(m_senderLock);
        // StopSender leaves the flag set; without the reset a new thread would end at its first
        // wait.
        m_senderStop = false;
    }
    m_sender = std::make_unique<std::thread>([this] { TextureHandleSender(); });
}

void HEditWebsiteWidget::StopSender()
{
    if (!m_sender)
        return;
    {
        std::lock_guard<std::mutex> lock(m_senderLock);
        // Set under the lock, so that the change cannot fall between the sender's check of the
        // flag and its going to sleep, where the wake-up would be lost. The lock is released
        // before the join, because the sender needs it to see the flag.
        m_senderStop = true;
    }
    m_senderWake.notify_all();
    if (m_sender->joinable())
        m_sender->join();
    m_sender.reset();
}

bool HEditWebsiteWidget::SenderWaits(int ms)
{
    std::unique_lock<std::mutex> lock(m_senderLock);
    // True as soon as a stop is asked for, even in the middle of the wait; false once the time has
    // run out. The predicate absorbs spurious wake-ups.
    return m_senderWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_senderStop; });
}

void HEditWebsiteWidget::TextureHandleSender()
{
    int counter = 0;
    for (;;) {
        const bool presented = m_browserWidget && m_browserWidget->PresentFrame();
        counter += presented ? 1 : kIdlePassWeight;
        // The wait stands between presenting and sending, so a stop ends the loop without another
        // message to the host.
        if (SenderWaits(presented ? kPresentingPassMs : kIdlePassMs))
            break;
        if (!m_client)
            continue;
        const int handle = int(reinterpret_cast<quintptr>(m_client->GetSharedHandle()));
        // A zero handle means there is no texture yet and is not sent from here. A new handle goes
        // out on the first pass that sees it; an unchanged one is repeated when the counter has
        // passed kRefreshAfter.
        if (handle != 0 && (handle != m_lastHandle || counter > kRefreshAfter)) {
            m_lastHandle = handle;
            SendHandle(m_client->IsAcceleratedPaint(), handle);
            counter = 0;
        }
    }
    // Runs on the sender's thread while StopSender still waits in join, so an ending that exits
    // the process leaves nothing after that join to run.
    m_ending();
}

bool HEditWebsiteWidget::SendLinkMessage(const Lumo::HQObjectBase *message)
{
    if (!m_link || !message)
        return false;
    // The message is encoded here, on the caller's thread, so it may be a local that dies on
    // return; the bytes are written later by WriteToSocketSlot on the GUI thread. True therefore
    // means queued, not sent.
    emit WriteToSocketSignal(Lumo::HIPCFrameCodec::Encode(*message));
    return true;
}

void HEditWebsiteWidget::SendResourceInfo()
{
    const Lumo::HWebsiteIPCHType info = ResourceInfo();
    SendLinkMessage(&info);
}

void HEditWebsiteWidget::SendHandle(bool accelerated, int handle)
{
    const Lumo::HUpdateWebTextureHandle message(accelerated, handle);
    SendLinkMessage(&message);
}

void HEditWebsiteWidget::OnHostConnected(void *user)
{
    auto *window = static_cast<HEditWebsiteWidget *>(user);
    if (!window->m_link)
        return;
    // A newly connected host gets the record and the last known handle at once, without waiting
    // for the sender's next refresh.
    window->SendResourceInfo();
    Lumo::HUpdateWebTextureHandle handle;
    handle.textureHandle = window->m_lastHandle;
    window->SendLinkMessage(&handle);
}

void HEditWebsiteWidget::OnHostData(void *user, const QByteArray &chunk)
{
    static_cast<HEditWebsiteWidget *>(user)->DispatchHostMessage(chunk);
}

void HEditWebsiteWidget::DispatchHostMessage(const QByteArray &chunk)
{
    m_dispatchCodec.Receive(chunk, [this](int type, const QString &piece) { HandleHostPiece(type, piece); });
}

// Runs on the link's thread, so the cases that concern widgets or the page only emit signals or
// post a call; the handle request is answered from here.
void HEditWebsiteWidget::HandleHostPiece(int type, const QString &piece)
{
    switch (type) {
    case Lumo::HBaseIPCType::WebTextureHandle:
        if (m_link) {
            Lumo::HUpdateWebTextureHandle handle;
            handle.textureHandle = m_lastHandle;
            SendLinkMessage(&handle);
        }
        return;
    case Lumo::HBaseIPCType::WebsiteResource:
        emit SaveResourceInfoSignal();
        return;
    case Lumo::HBaseIPCType::WebPageSize: {
        Lumo::HWebsiteWebPageSizeType size;
        // A piece that does not parse is dropped, and the page keeps its size.
        if (size.FromJson(piece))
            emit ResizeSignal(size.width, size.height);
        return;
    }
    case Lumo::HBaseIPCType::WebShow: {
        Lumo::HIPCWebShow show;
        if (show.FromJson(piece))
            emit ShowSignal(show.show, show.Opener(), show.openerWindow);
        return;
    }
    case Lumo::HBaseIPCType::WebLoadAgain:
        // Pages load on the GUI thread; this is the link's.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_client)
                    m_client->LoadFailedPageAgain();
            },
            Qt::QueuedConnection);
        return;
    default:
        // Unknown message types are ignored.
        break;
    }
}

void HEditWebsiteWidget::OnAddressChanged(QString address)
{
    // The error page's own address is no page of the resource's: the typed
    // one stays, stored and shown.
    if (address.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return;
    {
        QMutexLocker locker(&m_infoLock);
        // A real address ends the failed state, so that titles come from the page again;
        // titleChangedSlot puts the failed address in their place until then.
        m_failedUrl.clear();
        m_resourceInfo.url = address;
    }
    emit urlTextStateChanged(address);
}

// Called ahead of navigation by the buttons or the address line, and for clicks and keys that go
// to the page. From then on ResourceInfo reports the current address as askedUrl.
void HEditWebsiteWidget::NoteOperatorAct()
{
    QMutexLocker locker(&m_infoLock);
    m_operatorActed = true;
}

// Called when a page is opened and whenever an edit ends, so that the acts of one edit do not
// carry over into the next.
void HEditWebsiteWidget::ForgetOperatorActs()
{
    QMutexLocker locker(&m_infoLock);
    m_operatorActed = false;
}

// The failed address stands in for both the address and the name. Keeping it in m_failedUrl also
// lets titleChangedSlot turn away the title of the error page that follows.
void HEditWebsiteWidget::OnLoadFailed(QString failedUrl)
{
    {
        QMutexLocker locker(&m_infoLock);
        m_failedUrl = failedUrl;
        m_resourceInfo.url = failedUrl;
        m_resourceInfo.name = failedUrl;
    }
    emit urlTextStateChanged(failedUrl);
    emit titleChanged(failedUrl);
}

void HEditWebsiteWidget::OnLoadingStateChanged(bool, bool canGoBack, bool canGoForward)
{
    emit backBtnStateChanged(canGoBack);
    emit forwardBtnStateChanged(canGoForward);
}

void HEditWebsiteWidget::OnFaviconReceived(QUrl iconUrl, CefRefPtr<CefImage> image)
{
    int width = 0;
    int height = 0;
    const CefRefPtr<CefBinaryValue> png =
        image && !image->IsEmpty() ? image->GetAsPNG(1.0f, true, width, height) : nullptr;
    if (png && width > 0 && height > 0) {
        std::vector<char> bytes(std::size_t(width) * std::size_t(height) * 4);
        const std::size_t read = png->GetData(bytes.data(), bytes.size(), 0);
        // Only the bytes GetData really copied are decoded, not the whole buffer.
        const QImage decoded = QImage::fromData(reinterpret_cast<const uchar *>(bytes.data()), int(read));
        if (!decoded.isNull()) {
            {
                // Pixmaps are made on the GUI thread: setFavicon takes the image from here.
                QMutexLocker locker(&m_infoLock);
                m_receivedFavicon = decoded;
            }
            // The empty string names no file and tells setFavicon to take the image stored just
            // above; the store has to come before the emit.
            emit faviconChanged(QString());
            return;
        }
    }
    // Reached when there is no image, or when it could not be encoded or decoded: the icon is then
    // fetched from its address.
    emit faviconChanged(iconUrl);
}

void HEditWebsiteWidget::OnLoadingProgress(double progress)
{
    emit LoadWebsiteProgress(progress);
}

void HEditWebsiteWidget::OnLoadEnd()
{
    emit LoadEndSignal();
}

void HEditWebsiteWidget::OnTitleChanged(QString title)
{
    emit titleChanged(title);
}

void HEditWebsiteWidget::setBackBtnState(bool canGoBack)
{
    // Only the picture changes; the button stays enabled.
    m_ui->backBtn->setIcon(QIcon(canGoBack ? QStringLiteral(":/images/browser/backward.png")
                                           : QStringLiteral(":/images/browser/backward1.png")));
}

void HEditWebsiteWidget::setForwardBtnState(bool canGoForward)
{
    m_ui->forwardBtn->setIcon(QIcon(canGoForward ? QStringLiteral(":/images/browser/goforward.png")
                                                 : QStringLiteral(":/images/browser/goforward1.png")));
}

void HEditWebsiteWidget::setFavicon(QString imageFile)
{
    QImage received;
    {
        QMutexLocker locker(&m_infoLock);
        // Swapping empties the shared slot, so an image is used once, and keeps the lock short:
        // scaling happens after it is released.
        received.swap(m_receivedFavicon);
    }
    if (!received.isNull())
        m_favicon = IconSized(QPixmap::fromImage(received));
    QPixmap fromFile;
    // A readable file wins over a received image. If neither is there, the previous favicon stays,
    // and the default icon shows only when there has been none.
    if (!imageFile.isEmpty() && fromFile.load(imageFile))
        m_favicon = IconSized(fromFile);
    SetIcons(m_favicon.isNull() ? QPixmap(QLatin1String(kDefaultIcon)) : m_favicon);
}

void HEditWebsiteWidget::setFavicon(QUrl url)
{
    // Certificates are checked: an icon from a server the host does not trust is not taken.
    QNetworkReply *reply = m_network->get(QNetworkRequest(url));
    reply->setParent(this);
    connect(reply, &QNetworkReply::finished, this, &HEditWebsiteWidget::handleIconLoad, Qt::QueuedConnection);
}

void HEditWebsiteWidget::handleIconLoad()
{
    // sender() is the reply whose finished signal led here, which lets one slot serve several
    // downloads at once.
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply->error() != QNetworkReply::NoError) {
        SetIcons(QPixmap(QLatin1String(kDefaultIcon)));
        if (reply)
            reply->deleteLater();
        return;
    }
    QPixmap icon;
    icon.loadFromData(reply->readAll());
    m_favicon = icon.isNull() ? QPixmap() : IconSized(icon);
    SetIcons(m_favicon);
    // Qt leaves freeing a reply to its user; the early return above does it too. It is deferred
    // because the reply should not be deleted while its own signal is being handled.
    reply->deleteLater();
}

void HEditWebsiteWidget::SetIcons(const QPixmap &icon)
{
    m_ui->urlText->SetIcon(QIcon(icon));
    setWindowIcon(QIcon(icon));
}

// The page's address never takes the place of one the operator is typing,
// and an address selected to be typed over stays selected.
void HEditWebsiteWidget::setUrlTextState(QString url)
{
    HUrlLineEdit *line = m_ui->urlText;
    // isModified turns true only through typing, and setText clears it, so an address set by the
    // page does not block the next one.
    if (focusWidget() == line && line->isModified())
        return;
    // Read before setText, which drops the selection.
    const bool allSelected = line->hasSelectedText() && line->selectedText() == line->text();
    line->setText(url);
    if (allSelected)
        line->selectAll();
}

void HEditWebsiteWidget::setWebsiteProgress(double progress)
{
    const int percent = int(progress * 100);
    // The remainder empties the bar at the end: 0.5 shows 50, while 1.0 gives 100 % 100 = 0.
    m_ui->progressBar->setValue(percent % 100);
    if (percent >= 100) {
        m_reloadTimer.stop();
        // Progress is full but no load end has been reported: LoadEndSlot has 500 ms to stop this
        // timer, else ReloadSlot loads the page once more.
        if (!m_loadEnded)
            m_reloadTimer.start(500);
    }
    qDebug() << "===" << "\n===refreshEnd_=" << m_loadEnded << ";\n===progressValue=" << percent
             << ";\n===progress=" << progress << "\n===";
    // The buttons stay locked below 100 percent, and with them the dialog keys, which work by
    // clicking these buttons.
    m_ui->buttonBox->setEnabled(percent >= 100);
}

void HEditWebsiteWidget::LoadEndSlot()
{
    qDebug() << "===" << "\n===LoadEndSlot" << "\n===";
    m_loadEnded = true;
    m_reloadTimer.stop();
    if (m_browserWidget)
        m_snapshot = m_browserWidget->Snapshot();
    if (m_link)
        SendResourceInfo();
    // Enabled here as well, since a load may end without its progress having been reported as
    // full.
    m_ui->buttonBox->setEnabled(true);
}

void HEditWebsiteWidget::titleChangedSlot(QString str)
{
    QString title = str.trimmed();
    {
        QMutexLocker locker(&m_infoLock);
        // While a load has failed, the incoming title is the error page's own; the failed address
        // is stored and shown in its place.
        if (!m_failedUrl.isEmpty())
            title = m_failedUrl;
        m_resourceInfo.name = title;
    }
    setWindowTitle(title);
}

void HEditWebsiteWidget::ResizeSlot(int width, int height)
{
    ApplyPageSize(width, height);
}

void HEditWebsiteWidget::UpdateCEFSizeSlot()
{
    if (!m_browserWidget)
        return;
    // Two units are in play: the swap chain is sized in device pixels, while the client and the
    // record get the widget's logical size.
    m_browserWidget->UpdateSwapChainSize();
    if (m_client) {
        m_client->SetViewSize(m_browserWidget->width(), m_browserWidget->height());
        // The lock ends with this block, before SendResourceInfo: ResourceInfo takes the same
        // lock.
        QMutexLocker locker(&m_infoLock);
        m_resourceInfo.resolutionWidth = m_browserWidget->width();
        m_resourceInfo.resolutionHeight = m_browserWidget->height();
    }
    if (m_link)
        SendResourceInfo();
}

void HEditWebsiteWidget::SaveImages()
{
    if (!m_browserWidget)
        return;
    // PresentFrame draws nothing for a hidden window, so the last picture taken while it was shown
    // is kept. A null snapshot does not replace it either.
    if (m_browserWidget->isVisible()) {
        const QPixmap snapshot = m_browserWidget->Snapshot();
        if (!snapshot.isNull())
            m_snapshot = snapshot;
    }
    const Lumo::HWebsiteIPCHType info = ResourceInfo();
    // No format is given, so Qt picks it from the suffix of each path.
    m_snapshot.save(info.thumbnailPath);
    m_favicon.save(info.faviconPath);
}

void HEditWebsiteWidget::SaveResourceInfoSlot()
{
    // The files are written before the message goes out, so a host that reacts to it finds the new
    // images in place.
    SaveImages();
    if (m_link)
        SendResourceInfo();
}

void HEditWebsiteWidget::ShowSlot(bool show, QRect opener, int openerWindow)
{
    if (show) {
        ShowActive(opener, openerWindow);
        return;
    }
    ForgetOperatorActs();
    hide();
}

// A window moved where it no longer fits since its last edit comes back inside
// its screen; the operator's keys reach it at once.
void HEditWebsiteWidget::ShowActive(const QRect &opener, int openerWindow)
{
    // An already visible window is only brought forward; its place, its opener and the focus
    // inside it stay as they are.
    if (isVisible()) {
        ToFront();
        return;
    }
    m_place->Fit(m_ui->browserwidget->size() + QSize(kWindowExtraWidth, kWindowExtraHeight), opener);
    // Read before show(): a window not yet on the screen can't take the keyboard, so the flag
    // leaves that to eventFilter at the first expose.
    m_focusWhenExposed = !windowHandle()->isExposed();
    show();
    m_openerWindow = quint32(openerWindow);
    // After the show, which takes the hint away from a window that is no dialog.
    SetTransientFor(windowHandle(), m_openerWindow);
    ToFront();
    m_ui->urlText->setFocus(Qt::ActiveWindowFocusReason);
}

// At the show, and again whenever the operator clicks the program that
// waits for the edit.
void HEditWebsiteWidget::ToFront()
{
    // A minimised window is off the screen: Qt keeps its activation until the
    // window is mapped again, which only the manager does.
    if (windowHandle()->windowStates() & Qt::WindowMinimized) {
        AskManagerToActivate(quint32(winId()));
        return;
    }
    raise();
    activateWindow();
    // While the flag is set, the expose event takes the keyboard focus instead.
    if (!m_focusWhenExposed)
        TakeKeyboardFocus(windowHandle());
}

// A manager minimises a window together with the one it is kept above: the
// minimised edit window lets the opener go, which comes back with the
// keyboard; restored, the edit window is kept above the opener again.
void HEditWebsiteWidget::KeepOpenerShown()
{
    // Zero means that no opener was given, so there is no window to let go or bring back.
    if (!isVisible() || m_openerWindow == 0)
        return;
    if (windowHandle()->windowStates() & Qt::WindowMinimized) {
        SetTransientFor(windowHandle(), 0);
        AskManagerToActivate(m_openerWindow);
    } else {
        SetTransientFor(windowHandle(), m_openerWindow);
        raise();
    }
}

void HEditWebsiteWidget::WriteToSocketSlot(QByteArray data)
{
    // Checked again because this runs some time after SendLinkMessage queued the data.
    if (m_link)
        m_link->SendData(data);
}

void HEditWebsiteWidget::on_backBtn_clicked()
{
    if (!m_browserWidget)
        return;
    // Noted before the page moves, so that a record sent for the new address already carries it as
    // askedUrl.
    NoteOperatorAct();
    m_browserWidget->GoBack();
}

void HEditWebsiteWidget::on_forwardBtn_clicked()
{
    if (!m_browserWidget)
        return;
    NoteOperatorAct();
    m_browserWidget->GoForward();
}

void HEditWebsiteWidget::on_reloadBtn_clicked()
{
    // Clearing the flag arms setWebsiteProgress again: if the reload reaches full progress without
    // a load end, it is repeated.
    m_loadEnded = false;
    if (!m_browserWidget)
        return;
    NoteOperatorAct();
    m_browserWidget->Reload();
    qDebug() << "===" << "\n===ReloadSlot() browserWidget_=" << m_browserWidget << "\n===";
}

// The timer's reload, not the operator's: unlike the button it notes no act, so askedUrl is not
// filled on its account.
void HEditWebsiteWidget::ReloadSlot()
{
    if (!m_browserWidget)
        return;
    m_browserWidget->Reload();
    qDebug() << "===" << "\n===ReloadSlot() browserWidget_=" << m_browserWidget << "\n===";
}

void HEditWebsiteWidget::on_buttonBox_clicked(QAbstractButton *button)
{
    if (button == m_ui->buttonBox->button(QDialogButtonBox::Ok)) {
        // The order matters: images and record first, then the OK, which the queued signals keep
        // in that order on the link. The acts are forgotten last, because the record needs them
        // for askedUrl; it is already encoded by then.
        SaveResourceInfoSlot();
        const Lumo::HWebOnOk ok;
        SendLinkMessage(&ok);
        ForgetOperatorActs();
        hide();
    } else if (button == m_ui->buttonBox->button(QDialogButtonBox::Cancel)) {
        EndWithoutOk();
    }
}

// Shared by Cancel, Esc and the window's close button. The host still gets the current record, but
// no images are written.
void HEditWebsiteWidget::EndWithoutOk()
{
    if (m_link)
        SendResourceInfo();
    const Lumo::HWebOnClose close;
    SendLinkMessage(&close);
    ForgetOperatorActs();
    hide();
}

bool HEditWebsiteWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The window system takes the focus only for a window it shows.
    if (watched == windowHandle() && event->type() == QEvent::Expose && m_focusWhenExposed
        && windowHandle()->isExposed()) {
        // Cleared first, so later expose events do not pull the keyboard back to this window.
        m_focusWhenExposed = false;
        TakeKeyboardFocus(windowHandle());
    }
    if (watched == windowHandle() && event->type() == QEvent::WindowStateChange)
        KeepOpenerShown();
    if (watched == m_ui->urlText) {
        if (event->type() == QEvent::MouseButtonPress)
            m_ui->urlText->setFocus(Qt::OtherFocusReason);
        if (event->type() == QEvent::KeyPress && IsLoadKey(static_cast<QKeyEvent *>(event))) {
            if (m_browserWidget) {
                NoteOperatorAct();
                // The page may report its address again.
                m_ui->urlText->setModified(false);
                m_browserWidget->LoadUrl(m_ui->urlText->text());
            }
            // The key is consumed even without a browser, so it does not travel on to the line
            // edit or the window.
            return true;
        }
    }
    if (watched == m_ui->browserwidget && TakePageInput(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// The page takes every key but the dialog's own; a click or a key that reaches
// it is the operator's act.
bool HEditWebsiteWidget::TakePageInput(QEvent *event)
{
    const bool key = event->type() == QEvent::KeyPress;
    // Checked before the act is noted: confirming or cancelling is no act on the page.
    if (key && TakeDialogKey(static_cast<QKeyEvent *>(event)))
        return true;
    if (key || event->type() == QEvent::MouseButtonPress)
        NoteOperatorAct();
    // False lets the event go on to the browser widget's own filter, which sends keys to the page.
    return false;
}

void HEditWebsiteWidget::keyPressEvent(QKeyEvent *event)
{
    // Reached by keys the focused child left unhandled, so the dialog keys also work outside the
    // page; the rest go on to the parent.
    if (!TakeDialogKey(event))
        event->ignore();
}

// The keys of a dialog: a page's window may be taller than the screen, its
// buttons out of reach. They act as the buttons do, so not while the page loads.
bool HEditWebsiteWidget::TakeDialogKey(const QKeyEvent *event)
{
    QDialogButtonBox::StandardButton which = QDialogButtonBox::NoButton;
    if (IsConfirmKey(event))
        which = QDialogButtonBox::Ok;
    else if (IsCancelKey(event))
        which = QDialogButtonBox::Cancel;
    if (which == QDialogButtonBox::NoButton)
        return false;
    // click() does nothing on a disabled button, which is how a loading page blocks these keys.
    // The key counts as taken all the same and never reaches the page.
    m_ui->buttonBox->button(which)->click();
    return true;
}

void HEditWebsiteWidget::resizeEvent(QResizeEvent *event)
{
    if (m_ui->browserwidget)
        m_resizeTimer.start(500);
    QWidget::resizeEvent(event);
}

void HEditWebsiteWidget::closeEvent(QCloseEvent *event)
{
    // Refusing the close keeps the window, its browser and its link alive for the next show; for
    // the host it counts as a cancel.
    event->ignore();
    EndWithoutOk();
}
