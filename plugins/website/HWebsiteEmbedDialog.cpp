#include "HWebsiteEmbedDialog.h"

#include "HLoading.h"
#include "HLogger.h"
#include "HMessageBox.h"
#include "HProgramPressWatch.h"
#include "HWebsiteFiles.h"
#include "HWebsiteHostRecord.h"
#include "IPCHCef.h"
#include "ServerPlace.h"
#include "resources/HWebsiteResourceFile.h"

#include <QApplication>
#include <QWindow>

namespace Lumo {

HWebsiteEmbedDialog::HWebsiteEmbedDialog(QWidget *parent)
    : QDialog(parent)
    , m_opener(parent ? parent->window() : QApplication::activeWindow())
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    // Modal for the program's windows, yet never mapped: a window on the
    // screen, however small, would take the keyboard and the clicks.
    setAttribute(Qt::WA_DontShowOnScreen);
    connect(this, &HWebsiteEmbedDialog::UpdateCefWindowsSignal, this, &HWebsiteEmbedDialog::UpdateCefWindowsSlot,
            Qt::QueuedConnection);
    connect(this, &HWebsiteEmbedDialog::CloseWindowsSignal, this, &HWebsiteEmbedDialog::CloseWindowsSlot,
            Qt::QueuedConnection);
    connect(this, &HWebsiteEmbedDialog::StartLoadingSignal, this, &HWebsiteEmbedDialog::StartLoadingSlot,
            Qt::QueuedConnection);
    connect(this, &HWebsiteEmbedDialog::StopLoadingSignal, this, &HWebsiteEmbedDialog::StopLoadingSlot,
            Qt::QueuedConnection);
    m_loadingTimer.setInterval(500);
    connect(&m_loadingTimer, &QTimer::timeout, this, &HWebsiteEmbedDialog::StartLoadingSlot, Qt::QueuedConnection);
}

HWebsiteEmbedDialog::~HWebsiteEmbedDialog()
{
    // Unregistering waits for a call into this dialog under way on a link's thread.
    if (m_areaLink)
        Unregister(m_areaLink.get());
    if (m_ownLink) {
        Unregister(m_ownLink.get());
        m_ownLink->ExitHost(true);
        m_ownLink.reset();
    }
    delete m_loading;
}

int HWebsiteEmbedDialog::EditWithOwnHost(HWebsiteResourceFile *resource)
{
    HWebsiteEmbedDialog dialog;
    dialog.Init(resource, nullptr, nullptr);
    dialog.setModal(true);
    return dialog.exec();
}

void HWebsiteEmbedDialog::Init(HWebsiteResourceFile *resource, const HWebsiteIPCHType *areaRecord,
                               std::shared_ptr<IPCHCef> areaLink)
{
    m_resource = resource;
    if (resource) {
        std::lock_guard<std::mutex> guard(m_recordMutex);
        m_editRecord = HWebsiteHostRecord::From(*resource);
        m_editedPage = resource->data.webSiteUrlStr;
    }
    m_areaLink = std::move(areaLink);
    m_pressWatch = std::make_unique<HProgramPressWatch>([this] {
        if (m_hostsShown)
            ShowHostWindows();
    });
    if (areaRecord)
        InitOnArea(*areaRecord);
    else if (resource)
        InitOwnHost();
    // Nothing to wait for: an invisible modal dialog must not block for ever.
    if (!m_ownLink && !m_areaLink)
        emit CloseWindowsSignal(0);
}

void HWebsiteEmbedDialog::InitOwnHost()
{
    if (!HWebsiteFiles::DeriveImagePaths(*m_resource)) {
        HLogger::Instance()->log(HLogLevel::Error, "the website resource id {} cannot name its files; not edited",
                                 m_resource->id.toStdString());
        return;
    }
    HWebsiteIPCHType record;
    {
        std::lock_guard<std::mutex> guard(m_recordMutex);
        m_editRecord.thumbnailPath = m_resource->data.thumbnail;
        m_editRecord.faviconPath = m_resource->data.faviconName;
        record = m_editRecord;
    }
    m_ownLink = std::make_unique<IPCHCef>(m_resource->id, record.url, record.thumbnailPath, record.faviconPath,
                                          record.resolutionWidth, record.resolutionHeight);
    m_ownLink->SetWindowDeadline(m_windowDeadlineMs);
    m_ownLink->SetResourceInfoCallback(&HWebsiteEmbedDialog::OnResource, this);
    m_ownLink->SetCloseCallback(&HWebsiteEmbedDialog::OnClose, this);
    m_ownLink->SetOkCallback(&HWebsiteEmbedDialog::OnOk, this);
    m_ownLink->SetLostCallback(&HWebsiteEmbedDialog::OnLost, this);
    m_ownLink->StartServer();
    StartLoading(m_loadingDelayMs);
}

void HWebsiteEmbedDialog::InitOnArea(const HWebsiteIPCHType &areaRecord)
{
    {
        std::lock_guard<std::mutex> guard(m_recordMutex);
        HWebsiteHostRecord::CopyKeepingPaths(areaRecord, m_editRecord);
    }
    if (!m_areaLink)
        return;
    m_areaLink->SetResourceInfoCallback(&HWebsiteEmbedDialog::OnResource, this);
    m_areaLink->SetCloseCallback(&HWebsiteEmbedDialog::OnClose, this);
    m_areaLink->SetOkCallback(&HWebsiteEmbedDialog::OnOk, this);
    m_areaLink->SetLostCallback(&HWebsiteEmbedDialog::OnLost, this);
    ShowHostWindows();
}

void HWebsiteEmbedDialog::StartLoading(int delayMs)
{
    if (delayMs <= 0)
        emit StartLoadingSignal();
    else
        m_loadingTimer.start(delayMs);
}

bool HWebsiteEmbedDialog::LoadingShown() const
{
    return m_loading && m_loading->isVisible();
}

void HWebsiteEmbedDialog::StartLoadingSlot()
{
    m_loadingTimer.stop();
    if (!m_loading)
        m_loading = new HLoading;
    m_loading->Start();
    m_loading->show();
}

void HWebsiteEmbedDialog::StopLoadingSlot()
{
    m_loadingTimer.stop();
    if (m_loading) {
        m_loading->Stop();
        m_loading->hide();
    }
}

void HWebsiteEmbedDialog::UpdateCefWindowsSlot()
{
    // The timer goes at once, not a turn of the loop later, so that it cannot
    // fire in between.
    m_loadingTimer.stop();
    emit StopLoadingSignal();
    // The host reports again at its page's load end, a resize or a new title;
    // its window is shown at the first report only: a later one would take the
    // keyboard from wherever the operator went meanwhile.
    if (m_hostsShown)
        return;
    int width, height;
    {
        std::lock_guard<std::mutex> guard(m_recordMutex);
        width = m_editRecord.width;
        height = m_editRecord.height;
    }
    HLogger::Instance()->log(HLogLevel::Info, "UpdateCefWindowsSlot() -> width = {}, height = {}", width, height);
    ShowHostWindows();
}

// The host keeps its window above the opener's, which a window manager
// would otherwise raise over it at the operator's click.
void HWebsiteEmbedDialog::ShowHostWindows()
{
    m_hostsShown = true;
    const QRect opener = OpenerFrame();
    const int openerWindow = opener.isEmpty() ? 0 : int(m_opener->winId());
    if (m_ownLink)
        m_ownLink->ShowHostWindow(true, opener, openerWindow);
    if (m_areaLink)
        m_areaLink->ShowHostWindow(true, opener, openerWindow);
}

QRect HWebsiteEmbedDialog::OpenerFrame() const
{
    return m_opener && m_opener->isVisible() ? FrameOnScreen(m_opener) : QRect();
}

void HWebsiteEmbedDialog::CloseWindowsSlot(int result)
{
    m_pressWatch.reset();
    if (m_ownLink) {
        Unregister(m_ownLink.get());
        m_ownLink->ExitHost(true);
    }
    StopLoadingSlot();
    // The host's window had the keyboard; without a window manager nobody
    // gives it back to the window the edit was opened from.
    if (m_opener && m_opener->isVisible())
        TakeKeyboardFocus(m_opener->windowHandle());
    if (m_linkLost)
        ShowNotOpened();
    if (result == QDialog::Accepted)
        Confirm();
    done(result);
}

void HWebsiteEmbedDialog::ShowNotOpened()
{
    // Not modal: the caller of the edit goes on at once; the log says why.
    auto *box = new HMessageBox(nullptr, tr("Website"), tr("The web page could not be opened."), tr("OK"), QString(),
                                QString());
    box->setObjectName(QStringLiteral("websiteNotOpened"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void HWebsiteEmbedDialog::OnResource(void *cookie, const HWebsiteIPCHType *reply)
{
    auto *dialog = static_cast<HWebsiteEmbedDialog *>(cookie);
    if (!dialog->m_resource || !HWebsiteHostRecord::Valid(*reply))
        return;
    dialog->TakeReply(*reply);
    // An area's host shows its window from the start; showing it again could
    // bring it back after the user confirmed.
    if (reply->winId != 0 && dialog->m_ownLink)
        emit dialog->UpdateCefWindowsSignal();
}

void HWebsiteEmbedDialog::TakeReply(const HWebsiteIPCHType &reply)
{
    std::lock_guard<std::mutex> guard(m_recordMutex);
    HWebsiteHostRecord::CopyKeepingPaths(reply, m_editRecord);
}

void HWebsiteEmbedDialog::Confirm()
{
    if (!m_resource)
        return;
    std::lock_guard<std::mutex> guard(m_recordMutex);
    HWebsiteHostRecord::TakeInto(m_editRecord, m_editedPage, *m_resource);
}

void HWebsiteEmbedDialog::OnClose(void *cookie)
{
    static_cast<HWebsiteEmbedDialog *>(cookie)->Finish(0, false);
}

void HWebsiteEmbedDialog::OnOk(void *cookie)
{
    static_cast<HWebsiteEmbedDialog *>(cookie)->Finish(1, false);
}

void HWebsiteEmbedDialog::OnLost(void *cookie, bool failed)
{
    static_cast<HWebsiteEmbedDialog *>(cookie)->Finish(0, failed);
}

void HWebsiteEmbedDialog::Finish(int result, bool linkLost)
{
    // The first ending counts: a lost link after a confirmation changes nothing.
    if (m_finished.exchange(true))
        return;
    m_linkLost = linkLost;
    UnregisterAll();
    if (m_ownLink)
        m_ownLink->ExitHost(false);
    emit CloseWindowsSignal(result);
}

void HWebsiteEmbedDialog::UnregisterAll()
{
    if (m_areaLink)
        Unregister(m_areaLink.get());
    if (m_ownLink)
        Unregister(m_ownLink.get());
}

void HWebsiteEmbedDialog::Unregister(IPCHCef *link)
{
    link->SetTextureHandleCallback(nullptr, this);
    link->SetResourceInfoCallback(nullptr, this);
    link->SetCloseCallback(nullptr, this);
    link->SetOkCallback(nullptr, this);
    link->SetLostCallback(nullptr, this);
}

} // namespace Lumo
