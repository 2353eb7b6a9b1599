#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A web server on 127.0.0.1 for browser tests and looks: answers GET requests
// for its pages (by path, "/page.html"), 404 otherwise. Runs on the thread
// that made it.
class FixtureWebServer : public QObject
{
public:
    FixtureWebServer();

    // A page with its content type.
    void AddPage(const QString &path, const QByteArray &body, const QByteArray &contentType = "text/html");
    QString Url(const QString &path) const;
    quint16 Port() const { return server_.serverPort(); }

    // A port of 127.0.0.1 that nothing listens on.
    static quint16 ClosedPort();

private:
    struct Page {
        QByteArray body;
        QByteArray contentType;
    };
    void Serve(QTcpSocket *socket);

    QTcpServer server_;
    QMap<QString, Page> pages_;
};
