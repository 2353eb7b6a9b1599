/*
 * Runs a small HTTP server that turns each request into a RecordedRequest and answers from the
 * public status, date and body fields. Read collects bytes until the headers are complete, records
 * the request, emits RequestArrived, then either answers or queues the socket in the held list.
 * Those fields are read when the answer is written, so changing them while a request is held
 * changes its answer.
 */
#include "WeatherServiceFixtures.h"

#include "HConfigHelper.h"
#include "HTools.h"

#include <QDir>
#include <QLocale>
#include <QTcpSocket>

namespace WeatherServiceFixtures {

const char RequestKey[] = "TestRequestKey0123456789ab";
const char ClientId[] = "LumoTestClient1234";
const char SigningKey[] = "TESTSIGNINGKEYABC";

QByteArray RecordedRequest::Header(const QByteArray &name) const
{
    // Names match without regard to case, and the first of several equal headers wins.
    const int index = HeaderIndex(name);
    return index < 0 ? QByteArray() : headers[index].second;
}

int RecordedRequest::HeaderIndex(const QByteArray &name) const
{
    for (int i = 0; i < headers.size(); ++i) {
        if (headers[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QByteArray RecordedRequest::Query() const
{
    const QByteArray target = requestLine.split(' ').value(1);
    const int question = target.indexOf('?');
    return question < 0 ? QByteArray() : target.mid(question + 1);
}

FakeWeatherService::FakeWeatherService()
{
    server.listen(QHostAddress::LocalHost, 0);
    // Kept because closing the server forgets its port, and Serve must listen on the same one.
    port = server.serverPort();
    connect(&server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString FakeWeatherService::Host() const
{
    return QString("127.0.0.1:%1").arg(port);
}

void FakeWeatherService::Refuse()
{
    // Only listening stops; sockets already accepted are children of this object and can still be
    // answered.
    server.close();
}

bool FakeWeatherService::Serve()
{
    return server.listen(QHostAddress::LocalHost, port);
}

void FakeWeatherService::AnswerHeld()
{
    // The list is emptied before any answer goes out. A client that has hung up leaves a null
    // QPointer, which is skipped.
    const QList<QPointer<QTcpSocket>> waiting = held;
    held.clear();
    for (const QPointer<QTcpSocket> &socket : waiting) {
        if (socket)
            Answer(socket);
    }
}

void FakeWeatherService::AnswerFirstHeld(const QByteArray &firstBody)
{
    if (held.isEmpty())
        return;
    // The entry is used up even when its client is gone; in that case nothing is sent.
    const QPointer<QTcpSocket> socket = held.takeFirst();
    const QByteArray kept = body;
    body = firstBody;
    if (socket)
        Answer(socket);
    body = kept;
}

void FakeWeatherService::Read(QTcpSocket *socket)
{
    const QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", received);
    const int end = received.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    RecordedRequest request;
    const QList<QByteArray> lines = received.left(end).split('\n');
    // Lines are split at "\n", so trimming also removes the "\r" left at the end.
    request.requestLine = lines.value(0).trimmed();
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.append({lines[i].left(colon), lines[i].mid(colon + 1).trimmed()});
    }
    requests.append(request);
    // Emitted after recording and before answering, so a directly connected slot sees the request
    // in the list and can still set hold, status or body for it.
    emit RequestArrived();
    if (hold)
        held.append(socket);
    else
        Answer(socket);
}

void FakeWeatherService::Answer(QTcpSocket *socket)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Failed") + "\r\n";
    if (!date.isEmpty())
        head += "Date: " + date + "\r\n";
    head += "Content-Type: text/xml; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) +
            "\r\nConnection: close\r\n\r\n";
    socket->write(head + body);
    socket->disconnectFromHost();
}

void Configure(const QString &host, const QString &requestKey, const QString &clientId, const QString &signingKey)
{
    QDir().mkpath(Lumo::HTools::AppConfigLocation() + "/configer");
    Lumo::HConfigHelper config(Lumo::HTools::AppConfigLocation() + "/configer/config.ini");
    config.Set("Weather", "host", host);
    config.Set("Weather", "requestKey", requestKey);
    config.Set("Weather", "clientId", clientId);
    config.Set("Weather", "signingKey", signingKey);
}

QByteArray HttpDate(const QDateTime &time)
{
    // The C locale gives English day and month names whatever the system's language. "GMT" is
    // literal text, hence the conversion first: 14:05 at UTC+2 becomes 12:05:00 GMT.
    return QLocale::c().toString(time.toUTC(), "ddd, dd MMM yyyy hh:mm:ss 'GMT'").toLatin1();
}

} // namespace WeatherServiceFixtures
