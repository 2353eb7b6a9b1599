/*
 * Hosts a windowless CEF browser in a Qt widget. CreateBrowser builds the device, the swap chain
 * on the widget's native window and, the first time, the client with its browser; SetStartPage and
 * SetDelegate have to come before it, as it reads what they stored. Frames go out through
 * PresentFrame, which draws a quad into the swap chain, while input comes in through the event
 * filter (keys, committed text) and the mouse and wheel handlers. The device lock keeps resizing
 * and snapshots from interleaving with a frame being drawn.
 */
#include "HCefBrowserWidget.h"

#include "HCefBrowserClient.h"
#include "HCefClientRequestContextHandler.h"
#include "d3d11/Device.h"
#include "d3d11/Effect.h"
#include "d3d11/Geometry.h"
#include "d3d11/SwapChain.h"

#include <CefBrowserHost.h>
#include <CefFrame.h>
#include <CefRequestContext.h>
#include <CefRuntime.h>
#include <WebViewEvents.h>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QWheelEvent>

#include <limits>
#include <mutex>

namespace {

const char kCookieFolders[] = "/resource/website/cookies/";
// The underscore is outside the characters IsFolderSafeHost lets through, so no host's own folder
// can coincide with this one.
const char kLocalSite[] = "_local";

// A host name that is safe as one folder name.
bool IsFolderSafeHost(const QString &host)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9.-]+$"));
    // Both dot names match the pattern but would lead to the cookies folder itself or its parent,
    // so they are refused by name. An empty host fails the pattern.
    return host != QLatin1String(".") && host != QLatin1String("..") && allowed.match(host).hasMatch();
}

// Positions stay in the widget's logical pixels, the unit of the view size the client is given;
// the fraction is cut, so 10.9 becomes 10.
CefMouseEvent MouseEventOf(const QPointF &position, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    CefMouseEvent event;
    event.x = int(position.x());
    event.y = int(position.y());
    event.modifiers = WebViewEvents::FlagsOf(buttons, modifiers);
    return event;
}

} // namespace

HCefBrowserWidget::HCefBrowserWidget(QWidget *parent)
    : QWidget(parent)
{
    // The swap chain presents into the native window; Qt never paints it.
    setUpdatesEnabled(false);
    setAttribute(Qt::WA_TranslucentBackground);
    // Without this attribute Qt sends the widget no input-method events, and CommitText would get
    // no text.
    setAttribute(Qt::WA_InputMethodEnabled);
    // Without tracking, Qt reports moves only while a button is held, and the page would see no
    // hovering.
    setAttribute(Qt::WA_MouseTracking);
    // The widget filters its own events, so eventFilter sees a key before QWidget's handling does.
    installEventFilter(this);
}

HCefBrowserWidget::~HCefBrowserWidget()
{
    CloseBrowser();
}

void HCefBrowserWidget::SetStartPage(QString url, QString configFolder)
{
    m_startAddress = std::move(url);
    m_configFolder = std::move(configFolder);
}

QString HCefBrowserWidget::CookieFolderFor(const QString &configFolder, const QString &startAddress)
{
    const QString host = QUrl(startAddress).host(QUrl::EncodeUnicode).toLower();
    return configFolder + QLatin1String(kCookieFolders)
           + (IsFolderSafeHost(host) ? host : QString::fromLatin1(kLocalSite));
}

void HCefBrowserWidget::CreateBrowser()
{
    m_device = d3d11::CreateDevice();
    if (m_device) {
        std::lock_guard<std::recursive_mutex> lock(m_device->Lock());
        const QSize chain = ChainSize();
        // winId() makes Qt create the native window if there is none yet; the swap chain needs a
        // real one to present into.
        m_swapChain = m_device->CreateSwapChain(reinterpret_cast<HWND>(winId()), chain.width(), chain.height());
    }
    if (m_client)
        return;
    const QString configFolder = m_configFolder.isEmpty()
                                     ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                                     : m_configFolder;
    CefRequestContextSettings contextSettings;
    // The store is chosen once, from the start address: a page on another host that is opened
    // later in this browser keeps using the same folder.
    contextSettings.cache_path = CookieFolderFor(configFolder, m_startAddress);
    const CefRefPtr<CefRequestContext> context =
        CefRequestContext::CreateContext(contextSettings, new HCefClientRequestContextHandler());
    CefBrowserSettings browserSettings;
    CefWindowInfo windowInfo;
    // CEF makes no window of its own and hands its frames to the client's render handler; with
    // shared textures on, they come as texture handles instead of pixel buffers.
    windowInfo.windowless_rendering_enabled = 1;
    windowInfo.shared_texture_enabled = 1;
    windowInfo.external_begin_frame_enabled = 0;
    setFocus(Qt::OtherFocusReason);
    m_client = new HCefBrowserClient(m_delegate, reinterpret_cast<HWND>(winId()), m_device, width(), height());
    CefBrowserHost::CreateBrowser(windowInfo, m_client.get(), m_startAddress, browserSettings, context);
}

CefRefPtr<HCefBrowserClient> HCefBrowserWidget::GetClient() const
{
    return m_client;
}

CefRefPtr<CefBrowser> HCefBrowserWidget::Browser() const
{
    // Null without a client, so before CreateBrowser and after CloseBrowser. The callers check for
    // it: navigation and input without a browser are dropped silently.
    return m_client ? m_client->GetBrowser() : nullptr;
}

void HCefBrowserWidget::LoadUrl(QString text)
{
    const CefRefPtr<CefBrowser> browser = Browser();
    if (browser && !text.isEmpty())
        browser->GetMainFrame()->LoadURL(text);
}

void HCefBrowserWidget::GoBack()
{
    if (const CefRefPtr<CefBrowser> browser = Browser())
        browser->GoBack();
}

void HCefBrowserWidget::GoForward()
{
    if (const CefRefPtr<CefBrowser> browser = Browser())
        browser->GoForward();
}

void HCefBrowserWidget::Reload()
{
    if (const CefRefPtr<CefBrowser> browser = Browser())
        browser->Reload();
}

bool HCefBrowserWidget::PresentFrame()
{
    // A false result sends the sender's loop into its longer idle wait, so a hidden window costs
    // few passes.
    if (!m_client || !m_device || !m_swapChain || !isVisible())
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_device->Lock());
    const std::shared_ptr<d3d11::Context> context = m_device->ImmediateContext();
    if (!context)
        return false;
    m_swapChain->Bind(context);
    m_swapChain->Clear(1, 1, 1, 1);
    const bool accelerated = m_client->IsAcceleratedPaint();
    // The flip is fixed when a quad is made, so a change of paint mode needs a new one. A missing
    // quad, as on the first pass or after a resize, is made here too.
    if (!m_quad || accelerated != m_quadFlip) {
        m_quadFlip = accelerated;
        m_quad = m_device->CreateQuad(0, 0, 1, 1, m_quadFlip);
    }
    if (m_quad) {
        // Made on the first draw and kept across resizes, which drop the quad alone.
        if (!m_effect)
            m_effect = m_device->CreateDefaultEffect();
        m_quad->Bind(context);
        m_effect->Bind(context);
        m_quad->Draw();
        m_effect->Unbind();
        m_quad->Unbind();
    }
    m_swapChain->Present(0);
    return true;
}

void HCefBrowserWidget::UpdateSwapChainSize()
{
    if (!m_device)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_device->Lock());
    if (!m_swapChain)
        return;
    m_quad.reset();
    if (const std::shared_ptr<d3d11::Context> context = m_device->ImmediateContext())
        m_swapChain->Bind(context);
    const QSize chain = ChainSize();
    m_swapChain->Resize(chain.width(), chain.height());
}

QSize HCefBrowserWidget::ChainSize() const
{
    // A widget of 800 x 600 at a ratio of 1.5 needs a chain of 1200 x 900; fractions are cut.
    const qreal ratio = devicePixelRatioF();
    return QSize(int(width() * ratio), int(height() * ratio));
}

QPixmap HCefBrowserWidget::Snapshot()
{
    QPixmap snapshot;
    if (!m_swapChain || !m_device)
        return snapshot;
    QByteArray png;
    {
        // The lock covers only the read-back; decoding the PNG happens after it is released, so
        // the presenting thread isn't held up. Data that doesn't decode leaves the pixmap null.
        std::lock_guard<std::recursive_mutex> lock(m_device->Lock());
        png = m_swapChain->SaveToMemory();
    }
    snapshot.loadFromData(png, "PNG");
    return snapshot;
}

void HCefBrowserWidget::CloseBrowser()
{
    // A repeated call finds no client and returns, so the destructor may follow an explicit close.
    const CefRefPtr<CefBrowser> browser = Browser();
    if (!browser)
        return;
    browser->GetHost()->CloseBrowser(false);
    // The client is reference counted and may live on after m_client lets go; without this it
    // would keep a pointer to a window that is going away.
    m_client->DetachDelegate();
    m_client = nullptr;
    CefShutdown();
}

bool HCefBrowserWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Events of other watched objects get a null browser here and fall through to QWidget.
    const CefRefPtr<CefBrowser> browser = watched == this ? Browser() : nullptr;
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (browser && key) {
        SendKey(browser, static_cast<QKeyEvent *>(event));
        // The page takes the key: Tab moves within the page, not to the window's next widget.
        return event->type() == QEvent::KeyPress;
    }
    // Only the finished text is passed on; a composition still in progress is not shown to the
    // page.
    if (browser && event->type() == QEvent::InputMethod)
        CommitText(browser, static_cast<QInputMethodEvent *>(event)->commitString());
    return QWidget::eventFilter(watched, event);
}

// Every key goes as a key, with its text: Return sends a form, the arrows and
// Page Down scroll, as in any browser.
void HCefBrowserWidget::SendKey(const CefRefPtr<CefBrowser> &browser, const QKeyEvent *event)
{
    CefKeyEvent key;
    key.type = event->type() == QEvent::KeyRelease ? KEYEVENT_KEYUP : KEYEVENT_KEYDOWN;
    key.windows_key_code = WebViewEvents::WindowsKeyCodeOf(event->key());
    key.modifiers = WebViewEvents::FlagsOf(Qt::NoButton, event->modifiers());
    // Keys without text, such as the arrows, send 0; "a" sends 97 and Return 13.
    key.character = event->text().isEmpty() ? 0 : event->text().at(0).unicode();
    key.unmodified_character = key.character;
    // A windowless browser has no window to receive the focus from the system, so it is told
    // before the key arrives.
    browser->GetHost()->SetFocus(true);
    browser->GetHost()->SendKeyEvent(key);
}

void HCefBrowserWidget::CommitText(const CefRefPtr<CefBrowser> &browser, const QString &text)
{
    // CEF takes a range with both ends at this value as no replacement range: the text goes in at
    // the caret and replaces no named stretch.
    const std::uint32_t invalid = std::numeric_limits<std::uint32_t>::max();
    browser->GetHost()->SetFocus(true);
    browser->GetHost()->ImeCommitText(text, CefRange{invalid, invalid}, 0);
}

void HCefBrowserWidget::mousePressEvent(QMouseEvent *event)
{
    const CefRefPtr<CefBrowser> browser = Browser();
    // A middle button is mapped to MBT_RIGHT for the moment, but the check below returns before
    // that is used.
    const cef_mouse_button_type_t button = event->button() == Qt::LeftButton ? MBT_LEFT : MBT_RIGHT;
    if (!browser || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton))
        return;
    setFocus(Qt::MouseFocusReason);
    browser->GetHost()->SendMouseClickEvent(MouseEventOf(event->localPos(), event->buttons(), event->modifiers()),
                                            button, false, 1);
}

void HCefBrowserWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const CefRefPtr<CefBrowser> browser = Browser();
    const cef_mouse_button_type_t button = event->button() == Qt::LeftButton ? MBT_LEFT : MBT_RIGHT;
    if (!browser || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton))
        return;
    // On a release Qt's buttons() no longer holds the released button, so `button` alone tells the
    // page which one went up.
    browser->GetHost()->SendMouseClickEvent(MouseEventOf(event->localPos(), event->buttons(), event->modifiers()),
                                            button, true, 1);
}

void HCefBrowserWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (const CefRefPtr<CefBrowser> browser = Browser())
        browser->GetHost()->SendMouseMoveEvent(
            MouseEventOf(event->localPos(), event->buttons(), event->modifiers()), false);
}

void HCefBrowserWidget::wheelEvent(QWheelEvent *event)
{
    const CefRefPtr<CefBrowser> browser = Browser();
    if (!browser)
        return;
    const QPoint angle = event->angleDelta();
    // One delta is sent, as the vertical one: the axis turned further wins and a tie goes to y. An
    // angle of (30, -120) gives -120.
    const int delta = qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
    CefMouseEvent wheel = MouseEventOf(event->position(), Qt::NoButton, Qt::NoModifier);
    browser->GetHost()->SendMouseWheelEvent(wheel, 0, delta);
}
