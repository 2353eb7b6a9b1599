/*
 * Puts the play list image button in a small window and moves the pointer on and off it, watching
 * which of its two children shows: the tool button while hovered, the animation label afterwards.
 * The state given to setImage() decides whether leaving starts the animation, so each test sets
 * the state first. The last test uses a free-standing button and the pixmap overload of
 * setImage().
 */
#include "AreaPanelFixtures.h"
#include "areapanels/HPlayListImageButton.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace AreaPanelFixtures;

namespace {

class HPlayListImageButtonTest : public ::testing::Test
{
protected:
    // Children are created before the window is shown, since Qt leaves a child added to a visible
    // parent hidden. A fatal failure here skips the test body, so the tests may use the pointers
    // unchecked.
    void SetUp() override
    {
        window.resize(200, 120);
        button = new HPlayListImageButton(&window);
        button->setGeometry(20, 20, 64, 36);
        animation = AnimationLabel(*button);
        ASSERT_NE(animation, nullptr);
        ASSERT_TRUE(ShowActive(window));
    }

    bool Animating() const { return AreaPanelFixtures::Animating(*animation); }

    QWidget window;
    HPlayListImageButton *button = nullptr;
    QLabel *animation = nullptr;
};

} // namespace

TEST_F(HPlayListImageButtonTest, PlayingWhileHoveredShowsTheAnimationOnlyOnceThePointerLeaves)
{
    ASSERT_TRUE(Hover(button));
    button->setImage(HPlayListImageButton::ICON_PAUSE);
    EXPECT_EQ(button->getStatus(), 2);
    EXPECT_FALSE(animation->isVisible());
    EXPECT_TRUE(button->findChild<QToolButton *>("PlayListPlayBtn")->isVisible());
    ASSERT_TRUE(Unhover(button));
    EXPECT_TRUE(Animating());
    EXPECT_TRUE(button->findChild<QToolButton *>("PlayListPlayBtn")->isHidden());
}

TEST_F(HPlayListImageButtonTest, LeavingRunsTheAnimationUnlessTheAreaIsPaused)
{
    struct Case { HPlayListImageButton::HPlayListItemState state; bool animates; };
    const Case cases[] = {{HPlayListImageButton::ICON_PLAY, false}, {HPlayListImageButton::ICON_PLAYING, true}};
    // One button serves both cases, so the second also covers the change from a still state to an
    // animated one.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        button->setImage(c.state);
        ASSERT_TRUE(Hover(button));
        ASSERT_TRUE(Unhover(button));
        EXPECT_EQ(Animating(), c.animates);
    }
}

TEST_F(HPlayListImageButtonTest, AClickIsRelayedAndChangesNothing)
{
    button->setImage(HPlayListImageButton::ICON_PAUSE);
    QSignalSpy clicks(button, &HPlayListImageButton::playButtonClicked);
    button->findChild<QToolButton *>("PlayListPlayBtn")->click();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(button->getStatus(), 2);
}

TEST(HPlayListImageButton, AThumbnailSizesTheButton)
{
    HPlayListImageButton button;
    QPixmap thumbnail(64, 36);
    thumbnail.fill(Qt::red);
    button.setImage(thumbnail);
    EXPECT_EQ(button.size(), QSize(64, 36));
    EXPECT_EQ(button.image().toImage(), thumbnail.toImage());
    button.show();
    EXPECT_EQ(button.GetLabel()->size(), button.size());
}
