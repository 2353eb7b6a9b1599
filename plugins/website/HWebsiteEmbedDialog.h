#pragma once

#include <HWebsiteIPCHType.h>

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>

namespace Lumo {

class HLoading;
class HProgramPressWatch;
class HWebsiteResourceFile;
class IPCHCef;

// The plug-in's side of a website edit, which happens in the browser host's
// own window: a modal dialog that is never on the screen, which shows the host's window
// once the host is ready, a loading indicator while it waits, and ends with 1
// when the user confirms and 0 when the user cancels, closes, or the link to
// the host is lost; a link lost by a failure also tells the operator that the
// page could not be opened, one its owner closed does not. An edit has a host
// of its own, or borrows the running host of a placed area. The resource
// changes only when the user confirms: it takes the host's last report then
// (see HWebsiteHostRecord::TakeInto), so its name and address stay as they are
// unless the operator went to another page. While it runs, a click on one of
// the program's windows, which it blocks, brings the host's window to the front.
//
// Threads: the link's threads run the callbacks, which only copy values under
// m_recordMutex and emit signals; every slot, the indicator, the ending and
// the resource's change run on the GUI thread through queued connections.
class HWebsiteEmbedDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HWebsiteEmbedDialog(QWidget *parent = nullptr);
    ~HWebsiteEmbedDialog() override;

    // With no area record: starts a host of its own for the resource (its image
    // paths made from its id first). With one: borrows the area's link, whose
    // host last reported `areaRecord`. Without any link the dialog ends at once
    // with 0.
    void Init(HWebsiteResourceFile *resource, const HWebsiteIPCHType *areaRecord,
              std::shared_ptr<IPCHCef> areaLink);
    HWebsiteResourceFile *GetResourceFile() const { return m_resource; }
    // Whether the edit ended because the link to its host failed.
    bool LinkLost() const { return m_linkLost; }
    // A modal edit with a host of its own; 1 when confirmed.
    static int EditWithOwnHost(HWebsiteResourceFile *resource);

    // A delay of 0 or less shows the indicator at once.
    void StartLoading(int delayMs);
    // The delay before the indicator shows (500 ms); set before Init.
    void SetLoadingDelay(int delayMs) { m_loadingDelayMs = delayMs; }
    bool LoadingShown() const;
    bool LoadingPending() const { return m_loadingTimer.isActive(); }
    // How long a host of its own may take to report its window once it has
    // connected (30 s); set before Init.
    void SetWindowDeadline(int deadlineMs) { m_windowDeadlineMs = deadlineMs; }

signals:
    void UpdateCefWindowsSignal();
    void StartLoadingSignal();
    void StopLoadingSignal();
    void CloseWindowsSignal(int result);

public slots:
    void UpdateCefWindowsSlot();
    void StartLoadingSlot();
    void StopLoadingSlot();
    void CloseWindowsSlot(int result);

private:
    // Shows the hosts' windows over the opener, or brings them to the front.
    void ShowHostWindows();
    // The frame of the window the edit was opened from; empty when it is gone or hidden.
    QRect OpenerFrame() const;
    void InitOwnHost();
    void InitOnArea(const HWebsiteIPCHType &areaRecord);
    void Unregister(IPCHCef *link);
    void UnregisterAll();
    void TakeReply(const HWebsiteIPCHType &reply);
    // The user confirmed: the resource takes the host's last report.
    void Confirm();
    // From a link's thread: the edit is over.
    void Finish(int result, bool linkLost);
    void ShowNotOpened();

    static void OnResource(void *cookie, const HWebsiteIPCHType *reply);
    static void OnClose(void *cookie);
    static void OnOk(void *cookie);
    static void OnLost(void *cookie, bool failed);

    std::unique_ptr<IPCHCef> m_ownLink;
    std::shared_ptr<IPCHCef> m_areaLink;
    HWebsiteResourceFile *m_resource = nullptr;
    std::mutex m_recordMutex;
    HWebsiteIPCHType m_editRecord;
    // The address of the page the edit began on.
    QString m_editedPage;
    HLoading *m_loading = nullptr;
    QTimer m_loadingTimer;
    int m_loadingDelayMs = 500;
    int m_windowDeadlineMs = 30000;
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_linkLost{false};
    // While the edit runs: a click on the program's windows brings the
    // hosts' windows forward, once they were shown.
    std::unique_ptr<HProgramPressWatch> m_pressWatch;
    bool m_hostsShown = false;
    // The window the edit was opened from: the parent's, else the one active
    // when the dialog was made (this dialog is invisible, the host's window
    // opens over that one).
    QPointer<QWidget> m_opener;
};

} // namespace Lumo
