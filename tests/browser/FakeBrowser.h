/*
 * Plays a CEF browser, its host and its frame in one object, so a test can pass the same pointer
 * to a client callback in each of the three roles. What the client asks for is either noted in the
 * public lists and counters or dropped; nothing is fetched. LoadURL leaves GetURL unchanged, so a
 * test that wants the page to have arrived calls SetURL itself.
 */
#pragma once

#include <CefBrowser.h>
#include <CefBrowserHost.h>
#include <CefFrame.h>

#include <QStringList>

// A browser that records what the client asks of it.
class FakeBrowser : public CefBrowser, public CefBrowserHost, public CefFrame
{
public:
    explicit FakeBrowser(bool popup = false, QString url = QString()) : m_popup(popup), m_url(std::move(url)) {}

    CefRefPtr<CefBrowserHost> GetHost() override { return this; }
    bool IsPopup() const override { return m_popup; }
    int GetIdentifier() const override { return m_identifier; }
    bool IsSame(const CefRefPtr<CefBrowser> &that) const override { return that.get() == this; }
    CefRefPtr<CefFrame> GetMainFrame() override { return this; }
    bool CanGoBack() const override { return false; }
    bool CanGoForward() const override { return false; }
    void GoBack() override {}
    void GoForward() override {}
    void Reload() override {}
    void StopLoad() override { ++stops; }

    CefRefPtr<CefBrowser> GetBrowser() override { return this; }
    void CloseBrowser(bool forceClose) override { closes << forceClose; }
    void WasResized() override { ++resizes; }
    void SetFocus(bool) override {}
    void SendMouseClickEvent(const CefMouseEvent &, cef_mouse_button_type_t, bool, int) override {}
    void SendMouseMoveEvent(const CefMouseEvent &, bool) override {}
    void SendMouseWheelEvent(const CefMouseEvent &, int, int) override {}
    void SendKeyEvent(const CefKeyEvent &) override {}
    void ImeCommitText(const CefString &, const CefRange &, int) override {}
    void DownloadImage(const CefString &url, bool isFavicon, std::uint32_t, bool,
                       CefRefPtr<CefDownloadImageCallback>) override
    {
        // The suffix keeps the isFavicon flag checkable as text, as in "y.ico favicon". The
        // callback is never run, so no icon comes back.
        downloads << url + (isFavicon ? " favicon" : " image");
    }

    bool IsMain() const override { return true; }
    CefString GetURL() const override { return m_url; }
    void LoadURL(const CefString &url) override { loads << url; }
    // The address the page has come to.
    void SetURL(QString url) { m_url = std::move(url); }

    QList<bool> closes;
    QStringList loads;
    QStringList downloads;
    int stops = 0;
    int resizes = 0;

private:
    bool m_popup;
    QString m_url;
    // Each new fake takes the next number, the first in the process getting 1.
    int m_identifier = ++s_lastIdentifier;
    static inline int s_lastIdentifier = 0;

    // One count serves all three bases, and the last reference deletes the object, so fakes are
    // made with new and held in a CefRefPtr.
    IMPLEMENT_REFCOUNTING(FakeBrowser);
};
