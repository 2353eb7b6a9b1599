#pragma once

#include "SingleInstanceState.h"

#include <QObject>
#include <QString>

// Keeps one running instance per user. The first process holds a lock and
// serves a local socket; a later one finds the lock taken and can hand the
// running instance a text message.
class SingleApplication : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 500;

    SingleApplication(const QString& key, QObject* parent);
    explicit SingleApplication(QObject* parent);

    bool isRunning() const;

    static bool isRunning(const QString& key);
    static bool sendMessage(const QString& key, const QString& message, int timeoutMs);

public slots:
    bool sendMessage(const QString& message, int timeoutMs);
    bool sendMessage(const QString& message);

signals:
    void messageReceived(const QString& message);

private:
    void acquire();
    bool connectToRunningInstance();
    bool receivedKey();

    SingleInstanceState state_;
};
