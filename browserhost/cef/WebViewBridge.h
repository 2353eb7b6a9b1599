#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

class WebViewBrowser;

// The web view's signals as the browser layer's QML hands them over, passed on
// to the browser that owns the view. Lives on the GUI thread.
class WebViewBridge : public QObject
{
    Q_OBJECT

public:
    explicit WebViewBridge(WebViewBrowser *browser);

    void Detach() { m_browser = nullptr; }
    void SetView(QObject *view) { m_view = view; }
    // Loads the address into the view later, from any thread: a load from
    // inside one of the view's signals must not re-enter the view.
    void LoadLater(const QUrl &url);

    Q_INVOKABLE void addressChanged(const QUrl &url);
    Q_INVOKABLE void titleChanged(const QString &title);
    Q_INVOKABLE void progressChanged(int percent);
    Q_INVOKABLE void loadingChanged(int status, const QUrl &url, int errorCode, const QString &errorText,
                                    bool canGoBack, bool canGoForward);
    Q_INVOKABLE void iconChanged(const QUrl &icon);
    Q_INVOKABLE void newViewRequested(int destination, const QUrl &url, bool userInitiated, QObject *request);

    // A frame was rendered; the browser reads it back once the event loop is free.
    void FrameRendered();

private:
    void PaintPendingFrame();

    WebViewBrowser *m_browser;
    QPointer<QObject> m_view;
    bool m_framePending = false;
};
