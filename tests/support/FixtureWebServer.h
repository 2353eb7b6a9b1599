#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A web server on 127.0.0.1 for browser tests and looks: answers GET requests
// for its pages (by path, "/page.html") and redirects, 404 otherwise; with a certificate it
// speaks HTTPS. Runs on the thread that made it.
class FixtureWebServer : public QObject
{
public:
    FixtureWebServer();
    FixtureWebServer(const QSslCertificate &certificate, const QSslKey &key);

    // A page with its content type.
    void AddPage(const QString &path, const QByteArray &body, const QByteArray &contentType = "text/html");
    // A path the server answers with "302 Found" to another path of its own.
    void AddRedirect(const QString &path, const QString &target);
    // A slow server: requests for the path wait, unanswered, until it is released.
    void Hold(const QString &path);
    void Release(const QString &path);
    // Whether a request for the held path waits.
    bool Waits(const QString &path) const { return waiting_.contains(path); }
    // The address of a page, "http://127.0.0.1:<port>/page.html" (https with a certificate).
    QString Url(const QString &path) const;
    quint16 Port() const { return server_.serverPort(); }

    // A port of 127.0.0.1 that nothing listens on.
    static quint16 ClosedPort();

private:
    struct Page {
        QByteArray body;
        QByteArray contentType;
    };
    // Hands out TLS sockets when it has a certificate.
    class Listener : public QTcpServer
    {
    public:
        QSslCertificate certificate;
        QSslKey key;

    protected:
        void incomingConnection(qintptr descriptor) override;
    };

    void Listen();
    void Serve(QTcpSocket *socket);
    void Answer(QTcpSocket *socket, const QString &path);

    Listener server_;
    QMap<QString, Page> pages_;
    QMap<QString, QString> redirects_;
    QSet<QString> held_;
    QMultiMap<QString, QPointer<QTcpSocket>> waiting_;
};
