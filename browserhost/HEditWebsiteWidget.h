#pragma once

#include "HCefClientDelegate.h"

#include <HIPCFrameCodec.h>
#include <HWebsiteIPCHType.h>

#include <QImage>
#include <QMutex>
#include <QPixmap>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class HCefBrowserClient;
class HCefBrowserWidget;
class HFramedWindowPlace;
class QAbstractButton;
class QKeyEvent;
class QNetworkAccessManager;

namespace Lumo {
class HQObjectBase;
class IPCHServerCef;
} // namespace Lumo

namespace Ui {
class HEditWebsiteWidget;
}

// The browser host's window and the centre of its process: the operator
// browses to the page of a website resource here, while the window answers
// the plug-in's messages, publishes the page texture's shared handle from a
// sender thread and reports OK and Cancel.
//
// Threads: the GUI thread runs slots, timers and events. The link's receive
// thread (OnHostConnected, DispatchHostMessage) and the browser thread (the
// delegate operations) only emit queued signals, except that they read or
// write the resource info, the failed address, the received favicon image and
// the operator's act under m_infoLock;
// pixmaps are made on the GUI thread only. The sender thread presents frames
// and reads the client; m_lastHandle is atomic.
class HEditWebsiteWidget : public QWidget, public HCefClientDelegate
{
    Q_OBJECT

public:
    // How the process ends when the sender stops; tests record the ending.
    using Ending = std::function<void()>;

    explicit HEditWebsiteWidget(QWidget *parent = nullptr);
    ~HEditWebsiteWidget() override;

    void SetThumbnailPath(QString path);
    void SetFaviconPath(QString path);
    void SetConfigFolder(QString folder) { m_configFolder = std::move(folder); }
    void SetLanguage(QString language) { m_language = std::move(language); }
    // Links to the plug-in on 127.0.0.1; false when a link exists already.
    bool ConnectHost(int port);
    void OpenWebsite(QString url, int width, int height);
    // Frames the message and hands it to the GUI thread to write; false
    // without a link or a message.
    bool SendLinkMessage(const Lumo::HQObjectBase *message);

    // The resource as the window reports it. Once the operator has acted in
    // this edit (a click or key in the page, an address typed, Back, Forward,
    // Reload, a window the page opened), its asked address is the address the
    // address line shows, to be stored with the title shown; before, it is
    // empty, and the resource keeps its address and name however the page
    // moved by itself.
    Lumo::HWebsiteIPCHType ResourceInfo() const;
    // Started when the page reports full progress before its load ended; its
    // timeout reloads the page.
    const QTimer &ReloadTimer() const { return m_reloadTimer; }
    int LastHandle() const { return m_lastHandle; }
    // Set before ConnectHost and OpenWebsite.
    void SetEnding(Ending ending) { m_ending = std::move(ending); }

    // The link's callbacks, on its receive thread; `user` is the window.
    static void OnHostConnected(void *user);
    static void OnHostData(void *user, const QByteArray &chunk);
    void DispatchHostMessage(const QByteArray &chunk);

    // HCefClientDelegate
    void OnAddressChanged(QString address) override;
    void OnLoadingStateChanged(bool isLoading, bool canGoBack, bool canGoForward) override;
    void OnFaviconReceived(QUrl iconUrl, CefRefPtr<CefImage> image) override;
    void OnLoadingProgress(double progress) override;
    void OnLoadEnd() override;
    void OnLoadFailed(QString failedUrl) override;
    void OnTitleChanged(QString title) override;
    void OnWindowOpenedByOperator() override { NoteOperatorAct(); }

signals:
    void backBtnStateChanged(bool canGoBack);
    void forwardBtnStateChanged(bool canGoForward);
    void faviconChanged(QString imageFile);
    void faviconChanged(QUrl url);
    void urlTextStateChanged(QString url);
    void LoadWebsiteProgress(double progress);
    void LoadEndSignal();
    void titleChanged(QString title);
    void ResizeSignal(int width, int height);
    void SaveResourceInfoSignal();
    void ShowSignal(bool show, QRect opener, int openerWindow);
    void WriteToSocketSignal(QByteArray data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void setBackBtnState(bool canGoBack);
    void setForwardBtnState(bool canGoForward);
    void setFavicon(QString imageFile);
    void setFavicon(QUrl url);
    void setUrlTextState(QString url);
    void setWebsiteProgress(double progress);
    void LoadEndSlot();
    void titleChangedSlot(QString str);
    void ResizeSlot(int width, int height);
    void SaveResourceInfoSlot();
    void ShowSlot(bool show, QRect opener, int openerWindow);
    void WriteToSocketSlot(QByteArray data);
    void on_backBtn_clicked();
    void on_forwardBtn_clicked();
    void on_reloadBtn_clicked();
    void ReloadSlot();
    void UpdateCEFSizeSlot();
    void handleIconLoad();
    void on_buttonBox_clicked(QAbstractButton *button);

private:
    void NoteOperatorAct();
    // The edit ended: what the operator did in it counts no more.
    void ForgetOperatorActs();
    // Ctrl+Return and Escape click OK and Cancel; false for any other key.
    bool TakeDialogKey(const QKeyEvent *event);
    // An event on its way to the page: true when the window took it.
    bool TakePageInput(QEvent *event);
    // Cancel, Escape or the window closed: the plug-in learns where the page
    // is before it learns that the edit ended, so that it can put it back.
    void EndWithoutOk();
    void ConnectSignals();
    void ApplyLanguage();
    void ApplyPageSize(int width, int height);
    // Shown fitted to its screen (a larger page scrolls in the window at its
    // own size) and centred over `opener`, the frame of the window that opened
    // the edit, if any, and kept above that window, `openerWindow`; active and
    // with the keyboard focus in it. Shown already, it only comes to the front.
    void ShowActive(const QRect &opener, int openerWindow);
    void ToFront();
    void KeepOpenerShown();
    void SaveImages();
    void SendResourceInfo();
    void SendHandle(bool accelerated, int handle);
    void HandleHostPiece(int type, const QString &piece);
    void SetIcons(const QPixmap &icon);
    void StartSender();
    void StopSender();
    void TextureHandleSender();
    // Waits for the sender's next pass; true when it is to stop.
    bool SenderWaits(int ms);

    std::unique_ptr<Ui::HEditWebsiteWidget> m_ui;
    HCefBrowserWidget *m_browserWidget = nullptr;
    CefRefPtr<HCefBrowserClient> m_client;
    bool m_loadEnded = false;
    QTimer m_reloadTimer;
    QPixmap m_snapshot;
    QPixmap m_favicon;
    QNetworkAccessManager *m_network;
    std::unique_ptr<Lumo::IPCHServerCef> m_link;
    std::atomic<int> m_lastHandle{0};
    QString m_configFolder;
    Lumo::HIPCFrameCodec m_dispatchCodec;
    std::unique_ptr<std::thread> m_sender;
    bool m_senderStop = true;
    std::mutex m_senderLock;
    std::condition_variable m_senderWake;
    mutable QMutex m_infoLock;
    Lumo::HWebsiteIPCHType m_resourceInfo;
    // While the error page stands in for it: the address that did not load.
    QString m_failedUrl;
    QImage m_receivedFavicon;
    // The operator has acted in the window since the edit began.
    bool m_operatorActed = false;
    QTimer m_resizeTimer;
    HFramedWindowPlace *m_place;
    QString m_language;
    Ending m_ending;
    // Shown, not yet on the screen: it takes the keyboard focus once it is.
    bool m_focusWhenExposed = false;
    // The opener's X window the edit window is kept above; 0 for none.
    quint32 m_openerWindow = 0;
};
