#include "HNameRule.h"

#include <gtest/gtest.h>

namespace {
const HNameRule::Warnings warnings{"illegal: ", "too long", "empty"};
}

TEST(HNameRule, ChecksTheTrimmedNameInTheOrderOfTheVerdicts)
{
    struct Case { const char *name; QString text; HNameRule::Verdict want; };
    const Case cases[] = {{"45 characters", QString(45, 'a'), HNameRule::Accepted},
                          {"45 characters between blanks", " " + QString(45, 'a') + " ", HNameRule::Accepted},
                          {"46 characters", QString(46, 'a'), HNameRule::TooLong},
                          {"empty", "", HNameRule::Empty},
                          {"blanks only", "   ", HNameRule::Empty},
                          {"illegal wins over length", QString(50, 'a') + "/", HNameRule::IllegalCharacter}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HNameRule::Check(c.text), c.want);
    }
}

TEST(HNameRule, ADialogsOwnListDecidesAndIsListedInItsOrder)
{
    const QStringList own{"|", "#"};
    EXPECT_EQ(HNameRule::Check("a#b", own), HNameRule::IllegalCharacter);
    EXPECT_EQ(HNameRule::Check("a/b", own), HNameRule::Accepted);
    EXPECT_EQ(HNameRule::Warning(HNameRule::IllegalCharacter, warnings, own), "illegal: | #");
    EXPECT_EQ(HNameRule::Warning(HNameRule::IllegalCharacter, warnings), "illegal: \\ / : * ? \" < > |");
}

TEST(HNameRule, WhileTypingAnEmptyNameShowsNoWarning)
{
    EXPECT_EQ(HNameRule::TypingWarning("  ", warnings), "");
    EXPECT_EQ(HNameRule::TypingWarning(QString(46, 'a'), warnings), "too long");
    EXPECT_EQ(HNameRule::TypingWarning("a:b", warnings), "illegal: \\ / : * ? \" < > |");
    EXPECT_EQ(HNameRule::TypingWarning("fine", warnings), "");
}
