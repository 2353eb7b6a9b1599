#pragma once

#include <CefBase.h>

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>

class CefBrowser;
class HCefBrowserClient;
class HCefClientDelegate;

namespace d3d11 {
class Device;
class Effect;
class Geometry;
class SwapChain;
} // namespace d3d11

// The edit window's view of the page: it makes the windowless browser with a
// cookie store of the page's site, draws the client's frame texture into a
// swap chain on its own native window and forwards mouse, wheel, key and
// input-method events to the browser.
//
// Threads: PresentFrame runs on the edit window's texture sender; creation,
// navigation, resizing and snapshots on the GUI thread. The swap chain, quad
// and effect are used only under the device lock.
class HCefBrowserWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HCefBrowserWidget(QWidget *parent = nullptr);
    ~HCefBrowserWidget() override;

    void SetStartPage(QString url, QString configFolder);
    void SetDelegate(HCefClientDelegate *delegate) { m_delegate = delegate; }
    // A new device and swap chain on every call; the browser the first time.
    void CreateBrowser();
    CefRefPtr<HCefBrowserClient> GetClient() const;
    void LoadUrl(QString text);
    void GoBack();
    void GoForward();
    void Reload();
    // Draws the client's frame and presents it; false when nothing was drawn.
    bool PresentFrame();
    void UpdateSwapChainSize();
    // What the widget last presented; null before the first swap chain.
    QPixmap Snapshot();
    void CloseBrowser();

    // The folder that keeps the cookies and cache of the start address's site:
    // one per host (ASCII form, [A-Za-z0-9.-] only); any other host, or none,
    // shares "_local".
    static QString CookieFolderFor(const QString &configFolder, const QString &startAddress);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    CefRefPtr<CefBrowser> Browser() const;
    // The swap chain's size: the widget's in the window system's pixels.
    QSize ChainSize() const;
    void SendKey(const CefRefPtr<CefBrowser> &browser, const QKeyEvent *event);
    void CommitText(const CefRefPtr<CefBrowser> &browser, const QString &text);

    CefRefPtr<HCefBrowserClient> m_client;
    HCefClientDelegate *m_delegate = nullptr;
    std::shared_ptr<d3d11::Device> m_device;
    std::shared_ptr<d3d11::SwapChain> m_swapChain;
    bool m_quadFlip = false;
    std::shared_ptr<d3d11::Geometry> m_quad;
    std::shared_ptr<d3d11::Effect> m_effect;
    QString m_configFolder;
    QString m_startAddress;
};
