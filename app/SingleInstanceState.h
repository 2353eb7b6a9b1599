#pragma once

#include <QString>

class QLocalSocket;
class SingleApplication;

// What one guard knows: its names, the client socket towards the running
// instance and whether another process holds the guard.
struct SingleInstanceState
{
    SingleApplication* owner = nullptr;
    QString key;
    QString fullName;
    QLocalSocket* clientSocket = nullptr;
    bool running = false;
};
