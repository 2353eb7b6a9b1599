/*
 * Checks how a key turns into the name an instance goes by: characters other than ASCII letters
 * and digits are dropped, and the full name joins the result to the user's name in hex.
 */
#include "SingleInstanceNames.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

TEST(SingleInstanceNamesTest, KeyKeepsOnlyLettersAndDigits)
{
    struct Case { const char* name; QString in; QString want; };
    // Keys with nothing left, or empty from the start, get the same fixed word, so they share one
    // name.
    const Case cases[] = {
        {"punctuation and spaces", QStringLiteral("a-b c"), QStringLiteral("abc")},
        {"only punctuation", QStringLiteral("!!!"), QStringLiteral("SADEFAULTKEY")},
        {"empty", QString(), QStringLiteral("SADEFAULTKEY")},
        {"case kept", QStringLiteral("Lumaris2"), QStringLiteral("Lumaris2")},
        {"non-ASCII letters dropped", QStringLiteral(u"Zu\u00dfall_1"), QStringLiteral("Zuall1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SingleInstanceNames::sanitizedKey(c.in), c.want);
    }
}

TEST(SingleInstanceNamesTest, FullNameCarriesTheUserNameInHex)
{
    const QString userName = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
    // Hex of the UTF-8 bytes: a user "op" gives "6f70".
    const QString hex = QString::fromLatin1(userName.toUtf8().toHex());
    EXPECT_EQ(SingleInstanceNames::userPart(), hex);
    EXPECT_EQ(SingleInstanceNames::fullName(QStringLiteral("abc")), QStringLiteral("_sa_abc_") + hex);
}
