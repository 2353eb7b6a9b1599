#pragma once

#include <QString>
#include <QUuid>

// The helper programs built from tests/app/fixtures.
inline QString appFixtureProgram(const QString& name)
{
    return QStringLiteral(APP_FIXTURE_DIR "/") + name;
}

// A key no other test process uses, made only of characters a key keeps.
inline QString uniqueInstanceKey()
{
    return QStringLiteral("Probe") + QUuid::createUuid().toString(QUuid::Id128);
}
