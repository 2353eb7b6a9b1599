#include "HStringHelper.h"

#include <QFont>
#include <QFontMetrics>
#include <QRegularExpression>

#include <gtest/gtest.h>

using Lumo::HStringHelper;

TEST(HStringHelper, UuidHasNoBracesAndIsNew)
{
    const QRegularExpression form("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    const QString first = HStringHelper::CreateUUidString();
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, HStringHelper::CreateUUidString());
}

TEST(HStringHelper, TimeTexts)
{
    struct Case { const char *name; QString text; const char *pattern; };
    const Case cases[] = {
        {"name-safe", HStringHelper::GetCurrentTimeStr(), "^\\d{14}$"},
        {"display", HStringHelper::GetCurrentTimeStr2(), "^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(QRegularExpression(c.pattern).match(c.text).hasMatch()) << c.text.toStdString();
    }
}

TEST(HStringHelper, ElidedTextFitsTheWidth)
{
    const QFont font;
    const QString longText(200, 'W');
    const QString elided = HStringHelper::GetElidedText(longText, font, 100);
    EXPECT_LT(elided.size(), longText.size());
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(elided), 100);
    EXPECT_EQ(HStringHelper::GetElidedText("Hi", font, 500), "Hi");
}
