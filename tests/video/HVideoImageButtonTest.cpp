/*
 * Shows the image button in an active window and checks how its state, the pointer and the inner
 * play button act on the animation label. setImage stores the state that getStatus returns and
 * starts, keeps or stops the animation. Hovering swaps the animation for the play button, and
 * leaving brings it back unless the state is 1.
 */
#include "AreaPanelFixtures.h"
#include "HVideoImageButton.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace AreaPanelFixtures;

namespace {

class HVideoImageButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(200, 120);
        // The window member owns the button, so no TearDown is needed.
        button = new HVideoImageButton(&window);
        button->setGeometry(20, 20, 96, 54);
        animation = AnimationLabel(*button);
        ASSERT_NE(animation, nullptr);
        ASSERT_TRUE(ShowActive(window));
    }

    // The qualified name is needed because this member hides the free function of the same name.
    bool Animating() const { return AreaPanelFixtures::Animating(*animation); }
    QToolButton *PlayButton() const { return button->findChild<QToolButton *>("PlayListPlayBtn"); }

    QWidget window;
    HVideoImageButton *button = nullptr;
    QLabel *animation = nullptr;
};

} // namespace

TEST_F(HVideoImageButtonTest, ThePlayButtonShowsOnlyWhileHoveredAndLeavesNoVeil)
{
    button->setImage(2);
    const QString styleSheet = button->styleSheet();
    EXPECT_TRUE(Animating());
    EXPECT_TRUE(PlayButton()->isHidden());
    ASSERT_TRUE(Hover(button));
    EXPECT_TRUE(PlayButton()->isVisible());
    EXPECT_EQ(PlayButton()->size(), QSize(32, 32));
    // In the 96 x 54 button the 32 x 32 play button sits at (32, 11), and both centres round to
    // (47, 26).
    EXPECT_EQ(PlayButton()->geometry().center(), button->rect().center());
    EXPECT_FALSE(animation->isVisible());
    EXPECT_EQ(button->styleSheet(), styleSheet);
    ASSERT_TRUE(Unhover(button));
    EXPECT_TRUE(PlayButton()->isHidden());
    EXPECT_TRUE(Animating());
}

TEST_F(HVideoImageButtonTest, EachStateSetsTheAnimationAndLeavingKeepsAPausedAreaStill)
{
    struct Case { int state; bool animates; bool animatesAfterHover; };
    // The playing icon leaves a running animation as it is.
    const Case cases[] = {{2, true, true}, {0, true, true}, {1, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        // Every case starts from a running animation, so state 0 shows that it is kept and state 1
        // that it is stopped.
        button->setImage(2);
        button->setImage(c.state);
        EXPECT_EQ(button->getStatus(), c.state);
        EXPECT_EQ(Animating(), c.animates);
        ASSERT_TRUE(Hover(button));
        ASSERT_TRUE(Unhover(button));
        EXPECT_EQ(Animating(), c.animatesAfterHover);
    }
}

TEST_F(HVideoImageButtonTest, TheAnimationSitsInAWiderFrameAndAClickIsRelayed)
{
    EXPECT_EQ(animation->contentsMargins(), QMargins(15, 6, 15, 6));
    QSignalSpy clicks(button, &HVideoImageButton::playButtonClicked);
    button->setImage(1);
    // click() needs an enabled button, not a visible one, so no hover comes first. The click is
    // only passed on; the state stays 1.
    PlayButton()->click();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(button->getStatus(), 1);
}
