/*
 * Checks the two moments at which a name is tested, while typing and on OK, by the returned
 * verdict and the text left in the warning label. Both refuse illegal characters and names over 45
 * characters, but a blank name is refused on OK alone, so that a user may clear the field before
 * typing.
 */
#include "widgets/HEditNameCheck.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {
const QString illegal = "The Name can not contain these illegal characters \\ / : * ? \" < > |";
const QString tooLong = "The Name cannot exceed the maximum length of 45.";
const QString empty = "The Name can not be empty.";
} // namespace

TEST(HEditNameCheck, ShowsTheWarningForTheNameAndTellsWhetherItPasses)
{
    struct Case { const char *name; QString text; bool typingPasses; QString typingWarning; bool okPasses; QString okWarning; };
    // The label starts as "left" to tell clearing from leaving alone: typing a good name empties
    // it, while a good name on OK does not touch it. The 46 letters are one over the limit.
    const Case cases[] = {{"plain", "Lobby", true, "", true, "left"},
                          {"blanks around", "  Lobby ", true, "", true, "left"},
                          {"illegal character", "a:b", false, illegal, false, illegal},
                          {"too long", QString(46, 'a'), false, tooLong, false, tooLong},
                          {"empty passes until OK", "  ", true, "", false, empty}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QLabel typing("left");
        EXPECT_EQ(HEditNameCheck::WhileTyping(&typing, c.text), c.typingPasses);
        EXPECT_EQ(typing.text(), c.typingWarning);
        QLabel ok("left");
        EXPECT_EQ(HEditNameCheck::OnOk(&ok, c.text), c.okPasses);
        EXPECT_EQ(ok.text(), c.okWarning);
    }
}

TEST(HEditNameCheck, ADialogsOwnListDecides)
{
    QLabel warn;
    // The list passed in replaces the usual one, so the colon is now accepted.
    EXPECT_TRUE(HEditNameCheck::WhileTyping(&warn, "a:b", {"#"}));
    EXPECT_FALSE(HEditNameCheck::OnOk(&warn, "a#b", {"#"}));
    EXPECT_EQ(warn.text(), "The Name can not contain these illegal characters #");
}
