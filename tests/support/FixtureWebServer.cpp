/*
 * Answers HTTP requests from tables of pages and redirects filled by the test. A new connection
 * goes from the listener to Serve, which gathers the request head and either answers or, for a
 * held path, parks the socket until Release. Each answer closes its connection. It all runs
 * through signals, so the owning thread must run its event loop for requests to be served.
 */
#include "FixtureWebServer.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <QUrl>

FixtureWebServer::FixtureWebServer()
{
    Listen();
}

FixtureWebServer::FixtureWebServer(const QSslCertificate &certificate, const QSslKey &key)
{
    // Both are set before listening, so the first connection already gets TLS.
    server_.certificate = certificate;
    server_.key = key;
    Listen();
}

void FixtureWebServer::Listener::incomingConnection(qintptr descriptor)
{
    if (certificate.isNull()) {
        QTcpServer::incomingConnection(descriptor);
        return;
    }
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(certificate);
    socket->setPrivateKey(key);
    // Queued by hand because the base class, which would do it, is bypassed here. The handshake
    // then runs in the event loop, and readyRead reports decrypted bytes.
    addPendingConnection(socket);
    socket->startServerEncryption();
}

void FixtureWebServer::Listen()
{
    // Port 0 lets the system pick a free port, so servers running side by side do not collide.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several connections, so the queue is emptied.
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void FixtureWebServer::AddPage(const QString &path, const QByteArray &body, const QByteArray &contentType)
{
    pages_.insert(path, Page{body, contentType});
}

void FixtureWebServer::AddRedirect(const QString &path, const QString &target)
{
    redirects_.insert(path, target);
}

void FixtureWebServer::Hold(const QString &path)
{
    held_.insert(path);
}

void FixtureWebServer::Release(const QString &path)
{
    held_.remove(path);
    for (const QPointer<QTcpSocket> &socket : waiting_.values(path)) {
        // The pointer is null when the client left while waiting and its socket was deleted.
        if (socket)
            Answer(socket, path);
    }
    waiting_.remove(path);
}

QString FixtureWebServer::Url(const QString &path) const
{
    const char *scheme = server_.certificate.isNull() ? "http" : "https";
    return QString("%1://127.0.0.1:%2%3").arg(scheme).arg(server_.serverPort()).arg(path);
}

quint16 FixtureWebServer::ClosedPort()
{
    // Listening on port 0 finds a free port, and closing the probe leaves it with no listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void FixtureWebServer::Serve(QTcpSocket *socket)
{
    // A request can arrive in pieces, so the bytes are kept on the socket until the blank line
    // that ends the head.
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    // "GET /page.html?x=1 HTTP/1.1" gives "/page.html": the second word, without its query.
    const QString path = QUrl(QString::fromUtf8(request.split(' ').value(1))).path();
    if (held_.contains(path))
        waiting_.insert(path, socket);
    else
        Answer(socket, path);
}

void FixtureWebServer::Answer(QTcpSocket *socket, const QString &path)
{
    // Redirects are looked up first and win over a page at the same path.
    const auto redirect = redirects_.constFind(path);
    if (redirect != redirects_.constEnd()) {
        socket->write("HTTP/1.1 302 Found\r\nLocation: " + Url(*redirect).toUtf8()
                      + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const auto page = pages_.constFind(path);
    const bool found = page != pages_.constEnd();
    const QByteArray body = found ? page->body : QByteArray("not found");
    const QByteArray type = found ? page->contentType : QByteArray("text/plain");
    socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") + QByteArray("Content-Type: ") + type
                  + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // Bytes still unsent go out before the connection closes.
    socket->disconnectFromHost();
}
