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
// Lets a stopped player show what it would still do before the test counts.
void GiveItAChance();

} // namespace PlayerChecks
