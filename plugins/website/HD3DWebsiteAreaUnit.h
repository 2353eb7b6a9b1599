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
    // user confirms. An edit ended otherwise puts the host back on the page and
    // size it showed before. Always -1.
    int Edit() override;
    QString GetPluginType() override { return QStringLiteral("website"); }
    // The host loads a page that failed again.
    void ShownAgain() override;

    // The running link, null when none.
    std::shared_ptr<IPCHCef> Link();
    HWebsiteIPCHType HostRecord();

protected:
    void UpdateTextrueThreadClosing() override;
    void UpdateTextrueThreadClosed() override;
    void AreaSizeChanged(int width, int height) override;

private:
    // The page an edit began on.
    struct Shown {
        QString url;
        int width = 0;
        int height = 0;
    };

    // A link to a host not yet started, the unit's callbacks registered; null
    // when the resource cannot name the host's files.
    std::shared_ptr<IPCHCef> NewLink(const QString &url, int width, int height);
    // After an edit ended without OK: the resource record and the host `edited`
    // (none when it ended) go back to the page and size the edit began on.
    void PutHostBack(const std::shared_ptr<IPCHCef> &edited, const Shown &before);
    // Replaces the running host by one started on the page, unless the area
    // has another link by now.
    void RestartHost(const std::shared_ptr<IPCHCef> &running, const Shown &page);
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
