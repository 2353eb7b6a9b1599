#pragma once

#include "TestPatience.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace Lumo {
class HWebsiteResourceFile;
}

// A working folder of its own for a test, holding the fake browser host at
// "./Browserhost/Browserhost" and the shader source the render windows load,
// and what the fake hosts started there recorded. At its end it empties the
// kind's resource and thumbnail folders, which the test process shares.
class FakeHostFolder
{
public:
    // Without a host: nothing is placed where the link looks for one.
    explicit FakeHostFolder(bool withHost = true);
    ~FakeHostFolder();

    QString Path() const { return m_folder.path(); }
    // The fake's commands, one a line (see FakeBrowserhost.cpp).
    void WriteScript(const QStringList &commands);
    // The commands of the host started as the `start`th (from 1) instead.
    void WriteScriptForStart(int start, const QStringList &commands);

    struct Start {
        qint64 pid = 0;
        QStringList arguments;
        QString token;
    };
    QList<Start> Starts() const;

    struct Message {
        qint64 pid = 0;
        int type = 0;
        QString json;
    };
    QList<Message> Received() const;
    // The types received, in their order, heartbeat settings left out.
    QList<int> ReceivedTypes() const;
    int CountReceived(int type) const;

private:
    QTemporaryDir m_folder;
    QString m_previous;
};

// Waits, turning the event loop, until the condition holds; false when it does
// not within the time (the test's patience unless told).
bool Eventually(const std::function<bool()> &condition, int timeoutMs = TestPatience::EffectMs);

// A website resource saved under the kind's folder with its derived paths.
Lumo::HWebsiteResourceFile SavedResource(const QString &url, int width = 800, int height = 600);
