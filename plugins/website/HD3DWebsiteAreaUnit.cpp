#include "HD3DWebsiteAreaUnit.h"

#include "HLogger.h"
#include "area/HEditCommit.h"
#include "HWebsiteEmbedDialog.h"
#include "HWebsiteFiles.h"
#include "HWebsiteHostRecord.h"
#include "IPCHCef.h"
#include "resources/HWebsiteResourceFile.h"

namespace Lumo {

HD3DWebsiteAreaUnit::HD3DWebsiteAreaUnit(int areaId, const char *lmprPath)
    : IHD3DAreaUnit(areaId, lmprPath, new HWebsiteResourceFile)
{
    UpdateBackColor(DirectX::XMFLOAT4(1.0f, 1.0f, 1.0f, 1.0f));
    SetSpecifiedBgColor(true);
}

HD3DWebsiteAreaUnit::~HD3DWebsiteAreaUnit()
{
    ExitUpdateTextrueThread();
}

void HD3DWebsiteAreaUnit::ParseFile(QString lmprPath)
{
    IHD3DAreaUnit::ParseFile(lmprPath);
    auto *resource = static_cast<HWebsiteResourceFile *>(getIHResourceFile());
    if (!resource)
        return;
    std::lock_guard<std::mutex> guard(m_recordMutex);
    // An edit saves to the file the area was made from, whatever the record names as its own.
    resource->fileDes = lmprPath;
    // What a resource file names as its images is not where a host may write.
    HWebsiteFiles::DeriveImagePaths(*resource);
    m_hostRecord = HWebsiteHostRecord::From(*resource);
    m_url = resource->data.webSiteUrlStr;
}

bool HD3DWebsiteAreaUnit::Initializing()
{
    if (m_url.isEmpty())
        return false;
    if (std::shared_ptr<IPCHCef> running = TakeLink())
        running->ExitHost(true);
    const HWebsiteIPCHType record = HostRecord();
    std::shared_ptr<IPCHCef> link = NewLink(m_url, record.resolutionWidth, record.resolutionHeight);
    if (!link)
        return false;
    {
        std::lock_guard<std::mutex> guard(m_linkMutex);
        m_link = link;
    }
    link->StartServer();
    return true;
}

std::shared_ptr<IPCHCef> HD3DWebsiteAreaUnit::NewLink(const QString &url, int width, int height)
{
    auto *resource = static_cast<HWebsiteResourceFile *>(getIHResourceFile());
    const HWebsiteIPCHType record = HostRecord();
    if (!resource || record.thumbnailPath.isEmpty()) {
        HLogger::Instance()->log(HLogLevel::Error, "the website area {} has no usable resource id; no host started",
                                 GetId());
        return nullptr;
    }
    auto link = std::make_shared<IPCHCef>(resource->id, url, record.thumbnailPath, record.faviconPath, width, height);
    link->SetTextureHandleCallback(&HD3DWebsiteAreaUnit::OnTextureHandle, this);
    link->SetResourceInfoCallback(&HD3DWebsiteAreaUnit::OnResource, this);
    return link;
}

int HD3DWebsiteAreaUnit::Edit()
{
    const HWebsiteIPCHType record = HostRecord();
    const std::shared_ptr<IPCHCef> link = Link();
    Shown before;
    bool hostLost = false;
    // The dialog edits a copy that carries the name the file holds now; the
    // copy is saved, then taken.
    const int result = HEditCommit::Run<HWebsiteEmbedDialog>(
        static_cast<HWebsiteResourceFile *>(getIHResourceFile()),
        [this](const std::function<void()> &work) {
            std::lock_guard<std::mutex> guard(m_recordMutex);
            work();
        },
        [&](HWebsiteEmbedDialog &dialog, HWebsiteResourceFile *copy) {
            before = {copy->data.webSiteUrlStr, copy->data.resolutionWidth, copy->data.resolutionHeight};
            QObject::connect(&dialog, &QDialog::finished, [&hostLost, &dialog] { hostLost = dialog.LinkLost(); });
            dialog.Init(copy, &record, link);
        });
    // A confirmed edit leaves the host on the page it saved; a host that ended is not started again.
    if (result != 1)
        PutHostBack(hostLost ? nullptr : link, before);
    return -1;
}

void HD3DWebsiteAreaUnit::PutHostBack(const std::shared_ptr<IPCHCef> &edited, const Shown &before)
{
    {
        std::lock_guard<std::mutex> guard(m_recordMutex);
        if (auto *resource = static_cast<HWebsiteResourceFile *>(getIHResourceFile())) {
            resource->data.resolutionWidth = before.width;
            resource->data.resolutionHeight = before.height;
        }
    }
    if (!edited)
        return;
    const HWebsiteIPCHType now = HostRecord();
    // A host opens no address but the one it starts with: a new one brings the
    // file's page back. A page the server or the page itself moved to is what
    // the file's page shows anyway.
    if (HWebsiteHostRecord::OperatorLeft(before.url, now))
        RestartHost(edited, before);
    else if (now.resolutionWidth != before.width || now.resolutionHeight != before.height)
        edited->SetPageSize(before.width, before.height);
}

void HD3DWebsiteAreaUnit::RestartHost(const std::shared_ptr<IPCHCef> &running, const Shown &page)
{
    std::shared_ptr<IPCHCef> link = NewLink(page.url, page.width, page.height);
    if (!link)
        return;
    {
        std::lock_guard<std::mutex> guard(m_linkMutex);
        // Stopped or started again meanwhile: the area has the host it should.
        if (m_link != running)
            return;
        m_link = link;
    }
    running->SetTextureHandleCallback(nullptr, this);
    running->SetResourceInfoCallback(nullptr, this);
    running->ExitHost(true);
    link->StartServer();
}

std::shared_ptr<IPCHCef> HD3DWebsiteAreaUnit::Link()
{
    std::lock_guard<std::mutex> guard(m_linkMutex);
    return m_link;
}

HWebsiteIPCHType HD3DWebsiteAreaUnit::HostRecord()
{
    std::lock_guard<std::mutex> guard(m_recordMutex);
    return m_hostRecord;
}

std::shared_ptr<IPCHCef> HD3DWebsiteAreaUnit::TakeLink()
{
    std::lock_guard<std::mutex> guard(m_linkMutex);
    return std::move(m_link);
}

void HD3DWebsiteAreaUnit::UpdateTextrueThreadClosing()
{
    if (std::shared_ptr<IPCHCef> link = Link()) {
        link->SetTextureHandleCallback(nullptr, this);
        link->SetResourceInfoCallback(nullptr, this);
        link->ExitHost(true);
    }
}

void HD3DWebsiteAreaUnit::UpdateTextrueThreadClosed()
{
    // An edit that borrowed the link keeps it until the edit's dialog goes.
    if (std::shared_ptr<IPCHCef> link = TakeLink())
        link->ExitHost(true);
}

void HD3DWebsiteAreaUnit::ShownAgain()
{
    if (std::shared_ptr<IPCHCef> link = Link())
        link->LoadFailedPageAgain();
}

void HD3DWebsiteAreaUnit::AreaSizeChanged(int width, int height)
{
    if (std::shared_ptr<IPCHCef> link = Link())
        link->SetPageSize(width, height);
}

void HD3DWebsiteAreaUnit::OnTextureHandle(void *cookie, qint32 handle, bool accelerated, int width, int height)
{
    auto *unit = static_cast<HD3DWebsiteAreaUnit *>(cookie);
    if (!unit || handle == 0)
        return;
    unit->UpdateTexture(reinterpret_cast<void *>(static_cast<quintptr>(static_cast<quint32>(handle))), false,
                        accelerated, 0, 0, width, height);
}

void HD3DWebsiteAreaUnit::OnResource(void *cookie, const HWebsiteIPCHType *reply)
{
    auto *unit = static_cast<HD3DWebsiteAreaUnit *>(cookie);
    if (!HWebsiteHostRecord::Valid(*reply))
        return;
    std::lock_guard<std::mutex> guard(unit->m_recordMutex);
    HWebsiteHostRecord::CopyKeepingPaths(*reply, unit->m_hostRecord);
    // The name and the address change only in an edit the operator confirms.
    if (auto *resource = static_cast<HWebsiteResourceFile *>(unit->getIHResourceFile()))
        HWebsiteHostRecord::TakeSize(*reply, *resource);
}

} // namespace Lumo
