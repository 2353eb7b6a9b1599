#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace Reelcore {
class Reelrunner;
}

// What the player tests share.
namespace PlayerChecks {

QByteArray Quoted(const QString &path);
std::unique_ptr<Reelcore::Reelrunner> MakePlayer(const QByteArray &source, int playState = 0, bool live = false);
// Error lines of the player's log that hold the text.
int ErrorLinesWith(const QString &text);
// True once the player's loop waits for a request or for its end: from then on
// it shows nothing more until it is asked, so a test can count what it did.
bool WaitUntilIdle(const Reelcore::Reelrunner &player);
// True once the player has handed over `count` more frames, whether or not anybody receives them.
bool WaitForHandedOver(const Reelcore::Reelrunner &player, int count);

} // namespace PlayerChecks
