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
    auto *resource = static_cast<HWebsiteResourceFile *>(getIHResourceFile());
    HWebsiteIPCHType record;
    {
        std::lock_guard<std::mutex> guard(m_recordMutex);
        record = m_hostRecord;
    }
    if (!resource || record.thumbnailPath.isEmpty()) {
        HLogger::Instance()->log(HLogLevel::Error, "the website area {} has no usable resource id; no host started",
                                 GetId());
        return false;
    }
    auto link = std::make_shared<IPCHCef>(resource->id, m_url, record.thumbnailPath, record.faviconPath,
                                          record.resolutionWidth, record.resolutionHeight);
    link->SetTextureHandleCallback(&HD3DWebsiteAreaUnit::OnTextureHandle, this);
    link->SetResourceInfoCallback(&HD3DWebsiteAreaUnit::OnResource, this);
    {
        std::lock_guard<std::mutex> guard(m_linkMutex);
        m_link = link;
    }
    link->StartServer();
    return true;
}

int HD3DWebsiteAreaUnit::Edit()
{
    const HWebsiteIPCHType record = HostRecord();
    const std::shared_ptr<IPCHCef> link = Link();
    // The dialog edits a copy that carries the name the file holds now; the
    // copy is saved, then taken.
    HEditCommit::Run<HWebsiteEmbedDialog>(
        static_cast<HWebsiteResourceFile *>(getIHResourceFile()),
        [this](const std::function<void()> &work) {
            std::lock_guard<std::mutex> guard(m_recordMutex);
            work();
        },
        [&](HWebsiteEmbedDialog &dialog, HWebsiteResourceFile *copy) {
            dialog.Init(copy, &record, link);
        });
    // The area's host goes on showing the page it has: nothing to reload.
    return -1;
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
