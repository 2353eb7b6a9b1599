#pragma once

#include <QLocalServer>
#include <QString>

// The running instance's server: every accepted connection gets its own
// LocalThread; their messages arrive here.
class ThreadedLocalServer : public QLocalServer
{
    Q_OBJECT
public:
    ThreadedLocalServer(const QString& key, QObject* parent);
    ~ThreadedLocalServer() override;

signals:
    void messageReceived(const QString& message);

protected:
    void incomingConnection(quintptr socketDescriptor) override;

private:
    QString key_;
};
