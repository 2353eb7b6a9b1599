#pragma once

#include "HCefClientDelegate.h"
#include "HEditWebsiteWidget.h"
#include "TestPatience.h"

#include <QStringList>

#include <functional>
#include <memory>

class HostLinkListener;

// What the browser tests share: waiting on the event loop, data URIs and a
// delegate that records what the page reports.
namespace BrowserTestSupport {

// Whether windows can be shown (an X server); the tests skip otherwise.
bool HasWindows();
// Runs the event loop until `done` holds or `timeoutMs` passed (the test's
// patience unless told); returns `done()`. Fails the test and returns false at
// once when a plug-in's listener saw its host end the link unasked.
bool WaitUntil(const std::function<bool()> &done, int timeoutMs = TestPatience::EffectMs);

// The host's edit window, keeping its files in `folder` and ending with
// `ending` instead of the process.
std::unique_ptr<HEditWebsiteWidget> EditWindowIn(const QString &folder, HEditWebsiteWidget::Ending ending);
// The window links to the plug-in; true once it has greeted it with its
// resource record and texture handle.
bool Linked(HEditWebsiteWidget &window, HostLinkListener &plugin);

const char kHtmlDataPrefix[] = "data:text/html;base64,";
// The HTML text of a Base64 data URI; empty for any other address.
QString DataUriPage(const QString &dataUri);

} // namespace BrowserTestSupport

// Records the delegate calls, on the browser thread.
class RecordingDelegate : public HCefClientDelegate
{
public:
    void OnAddressChanged(QString address) override { addresses << address; }
    void OnLoadingStateChanged(bool isLoading, bool, bool) override { loading = isLoading; }
    void OnFaviconReceived(QUrl iconUrl, CefRefPtr<CefImage>) override { favicons << iconUrl.toString(); }
    void OnLoadingProgress(double progress) override { lastProgress = progress; }
    void OnLoadEnd() override { ++loadEnds; }
    void OnTitleChanged(QString title) override { titles << title; }
    void OnLoadFailed(QString failedUrl) override { failures << failedUrl; }
    void OnWindowOpenedByOperator() override { ++windowsOpenedByOperator; }

    int windowsOpenedByOperator = 0;

    QStringList addresses;
    QStringList titles;
    QStringList favicons;
    QStringList failures;
    bool loading = false;
    double lastProgress = 0;
    int loadEnds = 0;
};
