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
    // Run in every frame of the page, in a world of its own: tells, by console
    // messages only this bridge knows, when the page answers the user's input.
    Q_PROPERTY(QString inputScript READ InputScript CONSTANT)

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
    Q_INVOKABLE void navigationRequested(const QUrl &url, int navigationType, bool isMainFrame);
    Q_INVOKABLE void newViewRequested(int destination, const QUrl &url, bool userInitiated, QObject *request);
    Q_INVOKABLE void consoleMessage(const QString &message);

    QString InputScript() const;

    // A frame was rendered; the browser reads it back once the event loop is free.
    void FrameRendered();

private:
    void PaintPendingFrame();

    WebViewBrowser *m_browser;
    // Marks the input script's messages; the page's own scripts cannot know it.
    const QString m_marker;
    QPointer<QObject> m_view;
    bool m_framePending = false;
};
