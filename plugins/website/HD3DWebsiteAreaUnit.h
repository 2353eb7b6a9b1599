#pragma once

#include "area/IHD3DAreaUnit.h"

#include <HWebsiteIPCHType.h>

#include <QString>

#include <memory>
#include <mutex>

namespace Lumo {

class IPCHCef;

// The area of a web page. It draws no picture of its own: when started it
// starts a browser host through a link and shows the shared texture whose
// handle the host publishes; it sends the host the area's size and edits the
// page in the host's window.
//
// Threads: the engine's threads start, stop and resize (m_linkMutex guards
// the link); the link's receive thread runs both callbacks, which write the
// host record and the resource record's page size under m_recordMutex; Edit
// runs on the GUI thread.
class HD3DWebsiteAreaUnit : public IHD3DAreaUnit
{
    Q_OBJECT

public:
    HD3DWebsiteAreaUnit(int areaId, const char *lmprPath);
    ~HD3DWebsiteAreaUnit() override;

    void ParseFile(QString lmprPath) override;
    bool SingleResource() override { return true; }
    bool SharedHandled() override { return true; }
    // Ends a running host, then starts a new link and host; false for an empty URL.
    bool Initializing() override;
    // Edits the page in the running host; the resource file is saved when the
    // user confirms. Always -1.
    int Edit() override;
    QString GetPluginType() override { return QStringLiteral("website"); }

    // The running link, null when none.
    std::shared_ptr<IPCHCef> Link();
    HWebsiteIPCHType HostRecord();

protected:
    void UpdateTextrueThreadClosing() override;
    void UpdateTextrueThreadClosed() override;
    void AreaSizeChanged(int width, int height) override;

private:
    std::shared_ptr<IPCHCef> TakeLink();
    static void OnTextureHandle(void *cookie, qint32 handle, bool accelerated, int width, int height);
    static void OnResource(void *cookie, const HWebsiteIPCHType *reply);

    std::mutex m_linkMutex;
    std::shared_ptr<IPCHCef> m_link;
    QString m_url;
    std::mutex m_recordMutex;
    HWebsiteIPCHType m_hostRecord;
};

} // namespace Lumo
