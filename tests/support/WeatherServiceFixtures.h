#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// The weather service on 127.0.0.1 for the tests of the weather generator and
// the weather dialog: it records each request as it arrived and answers what
// the test wrote.
namespace WeatherServiceFixtures {

// The keys the tests configure; the service knows them too.
extern const char RequestKey[];
extern const char ClientId[];
extern const char SigningKey[];

struct RecordedRequest {
    // "GET /path?query HTTP/1.1", the raw bytes of the first line.
    QByteArray requestLine;
    // Name and value of each header, in the order they arrived.
    QList<QPair<QByteArray, QByteArray>> headers;

    QByteArray Header(const QByteArray &name) const;
    // The position of the header among the headers; -1 when it is missing.
    int HeaderIndex(const QByteArray &name) const;
    // The raw query, the text after "?" in the request line, undecoded.
    QByteArray Query() const;
};

class FakeWeatherService : public QObject
{
    Q_OBJECT

public:
    FakeWeatherService();

    // "127.0.0.1:<port>", the host setting that reaches the service.
    QString Host() const;
    // Stops listening: later connections are refused.
    void Refuse();
    // Listens again, on the same port, after Refuse.
    bool Serve();
    // Answers the requests held back so far.
    void AnswerHeld();
    // Answers the oldest request held back, with `body`.
    void AnswerFirstHeld(const QByteArray &firstBody);

    // What each answer carries: the HTTP status, the "Date" header (none when
    // empty) and the body.
    int status = 200;
    QByteArray date;
    QByteArray body;
    // Holds answers back until AnswerHeld.
    bool hold = false;
    QList<RecordedRequest> requests;

signals:
    void RequestArrived();

private:
    void Read(QTcpSocket *socket);
    void Answer(QTcpSocket *socket);

    QTcpServer server;
    quint16 port = 0;
    QList<QPointer<QTcpSocket>> held;
};

// Writes the service's host and the test keys into the per-user config.ini,
// group "Weather"; an empty text writes an empty value.
void Configure(const QString &host, const QString &requestKey = RequestKey, const QString &clientId = ClientId,
               const QString &signingKey = SigningKey);
// The "Date" header of a time, RFC 2822 in GMT.
QByteArray HttpDate(const QDateTime &time);

} // namespace WeatherServiceFixtures
