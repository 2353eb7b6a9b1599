#include "PlayerChecks.h"

#include "TestEnvironment.h"

#include "Reelrunner.h"

#include <QStringList>

#include <chrono>
#include <thread>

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

void GiveItAChance()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

} // namespace PlayerChecks
