/*
 * Makes the link's token from the system's random source, reads it from the environment and
 * compares two of them.
 */
#include "HLinkToken.h"

#include <QRandomGenerator>

namespace Lumo {

namespace {
constexpr int kTokenWords = 8; // 256 bits
}

const char *HLinkToken::EnvironmentName()
{
    return "LUMO_WEBSITE_LINK_TOKEN";
}

QByteArray HLinkToken::Make()
{
    quint32 words[kTokenWords];
    QRandomGenerator::system()->fillRange(words);
    // Hex turns the 32 bytes into 64 characters without a NUL, which would cut an environment
    // value short.
    return QByteArray(reinterpret_cast<const char *>(words), sizeof(words)).toHex();
}

QByteArray HLinkToken::FromEnvironment()
{
    return qgetenv(EnvironmentName());
}

bool HLinkToken::Matches(const QByteArray &expected, const QByteArray &received)
{
    // Without an expected token nothing matches, not even an empty answer.
    if (expected.isEmpty() || expected.size() != received.size())
        return false;
    // Gathers the differing bits of all bytes instead of stopping at the first mismatch.
    unsigned char difference = 0;
    for (int i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(expected[i] ^ received[i]);
    return difference == 0;
}

} // namespace Lumo
