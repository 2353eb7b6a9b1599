#include "FixtureWebServer.h"

#include <QTcpSocket>
#include <QUrl>

FixtureWebServer::FixtureWebServer()
{
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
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

QString FixtureWebServer::Url(const QString &path) const
{
    return QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

quint16 FixtureWebServer::ClosedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void FixtureWebServer::Serve(QTcpSocket *socket)
{
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    const QString path = QUrl(QString::fromUtf8(request.split(' ').value(1))).path();
    const auto page = pages_.constFind(path);
    const bool found = page != pages_.constEnd();
    const QByteArray body = found ? page->body : QByteArray("not found");
    const QByteArray type = found ? page->contentType : QByteArray("text/plain");
    socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") + QByteArray("Content-Type: ") + type
                  + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}
