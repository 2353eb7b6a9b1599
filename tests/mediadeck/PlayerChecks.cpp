#include "PlayerChecks.h"

#include "TestEnvironment.h"
#include "TestPatience.h"

#include "Reelrunner.h"

#include <QStringList>
#include <QTest>

namespace PlayerChecks {

QByteArray Quoted(const QString &path)
{
    return ('"' + path + '"').toUtf8();
}

std::unique_ptr<Reelcore::Reelrunner> MakePlayer(const QByteArray &source, int playState, bool live)
{
    return std::make_unique<Reelcore::Reelrunner>(source.constData(), true, 50, playState, false, live);
}

int ErrorLinesWith(const QString &text)
{
    int count = 0;
    for (const QString &line : TestEnvironment::ModuleLog("Mediadeck").split('\n'))
        count += line.contains("[error]") && line.contains(text) ? 1 : 0;
    return count;
}

bool WaitUntilIdle(const Reelcore::Reelrunner &player)
{
    return QTest::qWaitFor([&] { return player.GetStatistics().idle; }, TestPatience::EffectMs);
}

bool WaitForHandedOver(const Reelcore::Reelrunner &player, int count)
{
    const int target = player.GetStatistics().frames + count;
    return QTest::qWaitFor([&] { return player.GetStatistics().frames >= target; }, TestPatience::EffectMs);
}

} // namespace PlayerChecks
