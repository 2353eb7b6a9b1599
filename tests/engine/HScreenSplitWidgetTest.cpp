/*
 * Checks that the strip's seven buttons come in a fixed order with matching names and tips, and
 * that the tips can be cleared and restored.
 */
#include "HScreenSplitWidget.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QList<QToolButton *> Buttons(const HScreenSplitWidget &strip)
{
    return {strip.GetSplit1x1Button(), strip.GetSplit1x2Button(), strip.GetSplit1x3Button(),
            strip.GetSplit2x2Button(), strip.GetSplit2x1Button(), strip.GetSplit3x1Button(),
            strip.GetCustomSplitButton()};
}

// Runs parallel to Buttons(): the entry at index i is the tip of the button named screen_split_(i
// + 1), so both lists must change together.
const QStringList presetTips = {"1x1", "1x2", "1x3", "2x2", "2x1", "3x1", "custom"};

} // namespace

TEST(HScreenSplitWidget, AccessorsReturnTheSevenPresetsInOrder)
{
    HScreenSplitWidget strip(nullptr);
    const QList<QToolButton *> buttons = Buttons(strip);
    for (int i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i]->objectName(), QString("screen_split_%1").arg(i + 1));
        EXPECT_EQ(buttons[i]->toolTip(), presetTips[i]);
    }
}

TEST(HScreenSplitWidget, ToolTipsClearAndComeBack)
{
    HScreenSplitWidget strip(nullptr);
    strip.ClearToolTips();
    // The second clear must not replace the remembered tips with the now empty ones, or the
    // restore below would bring back nothing.
    strip.ClearToolTips();
    for (QToolButton *button : Buttons(strip))
        EXPECT_TRUE(button->toolTip().isNull());

    strip.RestoreToolTips();
    QStringList tips;
    for (QToolButton *button : Buttons(strip))
        tips << button->toolTip();
    EXPECT_EQ(tips, presetTips);
}
