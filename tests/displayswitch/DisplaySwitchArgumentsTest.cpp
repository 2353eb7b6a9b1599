/*
 * Checks the two pure steps behind the display switch without running xrandr. ConnectedOutputs
 * turns printed xrandr text into names with a primary flag, and DisplaySwitchArguments turns a
 * mode and such a list into an xrandr argument list. The second test feeds the first step's result
 * into the second, so a parsing error shows up in both.
 */
#include "DisplaySwitchArguments.h"

#include <gtest/gtest.h>

namespace {

// As xrandr prints it, with the primary output second.
const char TwoOutputs[] = "Screen 0: minimum 8 x 8, current 3840 x 1080, maximum 32767 x 32767\n"
                          "DP-1 connected 1920x1080+1920+0 (normal left inverted right x axis y axis) 527mm x 296mm\n"
                          "   1920x1080     60.00*+\n"
                          "HDMI-1 connected primary 1920x1080+0+0 (normal left inverted right x axis y axis) 0mm x 0mm\n"
                          "   1920x1080     60.00*+  50.00\n"
                          "DP-2 disconnected (normal left inverted right x axis y axis)\n";

} // namespace

TEST(DisplaySwitch, ReadsTheConnectedOutputsAndThePrimaryOne)
{
    const QList<XrandrOutput> outputs = ConnectedOutputs(TwoOutputs);
    ASSERT_EQ(outputs.size(), 2);
    // The list keeps xrandr's order, so the primary output stays second here. DP-2 must not count,
    // although "disconnected" contains "connected".
    EXPECT_EQ(outputs[0].name, "DP-1");
    EXPECT_FALSE(outputs[0].primary);
    EXPECT_EQ(outputs[1].name, "HDMI-1");
    EXPECT_TRUE(outputs[1].primary);
}

TEST(DisplaySwitch, MakesTheXrandrArgumentsOfEachMode)
{
    const QList<XrandrOutput> outputs = ConnectedOutputs(TwoOutputs);
    // With no primary output the first one listed, A, leads. Extending chains each output to the
    // one before it, so C goes right of B, while cloning ties both B and C to A.
    const QList<XrandrOutput> three = {{"A", false}, {"B", false}, {"C", false}};
    struct Case { const char *mode; QList<XrandrOutput> outputs; QStringList arguments; };
    const Case cases[] = {
        {"/clone", outputs, {"--output", "HDMI-1", "--auto", "--output", "DP-1", "--auto", "--same-as", "HDMI-1"}},
        {"/extend", outputs, {"--output", "HDMI-1", "--auto", "--output", "DP-1", "--auto", "--right-of", "HDMI-1"}},
        {"/extend", three,
         {"--output", "A", "--auto", "--output", "B", "--auto", "--right-of", "A", "--output", "C", "--auto",
          "--right-of", "B"}},
        {"/clone", three,
         {"--output", "A", "--auto", "--output", "B", "--auto", "--same-as", "A", "--output", "C", "--auto",
          "--same-as", "A"}},
        {"/clone", {}, {}},
        {"/mirror", outputs, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(DisplaySwitchArguments(c.mode, c.outputs), c.arguments);
    }
}
