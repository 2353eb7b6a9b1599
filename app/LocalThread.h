#pragma once

#include <QString>
#include <QThread>

class QLocalSocket;

// Serves one accepted single-instance connection on a thread of its own:
// greets with the key, acknowledges and re-emits every complete message.
class LocalThread : public QThread
{
    Q_OBJECT
public:
    LocalThread(quintptr socketDescriptor, const QString& key, QObject* parent);

signals:
    void messageReceived(const QString& message);

public slots:
    void readyRead();

protected:
    void run() override;

private:
    quintptr socketDescriptor_;
    QString key_;
    QLocalSocket* socket_ = nullptr;
};
