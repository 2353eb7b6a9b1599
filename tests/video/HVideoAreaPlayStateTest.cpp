/*
 * Drives one row widget for area 9 from both sides: engine reports go in through its slot, user
 * actions through its slider, button, menu and panel. The outcome is read from the widgets and
 * from UpdateAreaStateSignal, which carries the requests meant for the engine. Each test starts
 * from a shown, active window and a report of playing at 0. Seeks depend on held slider, focus and
 * distance together, so those tests set up focus and the press before moving the slider. Requests
 * that start in the panel arrive queued and have to be waited for.
 */
#include "AreaPanelFixtures.h"
#include "HVideoAreaAttribute.h"
#include "HVideoAreaPlayState.h"
#include "HVideoAreaStateModel.h"
#include "HVideoImageButton.h"
#include "TestPatience.h"
#include "VideoFixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QThread>

#include <gtest/gtest.h>

using namespace AreaPanelFixtures;

namespace {

constexpr int kAreaId = 9;

class VideoRowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        row = new HVideoAreaPlayState;
        row->Init(VideoFixtures::WriteVideoResource(0, QStringLiteral("/missing/clip.mp4"), 60000), QSize(563, 60),
                  QSize(80, 45), kAreaId, QStringLiteral("uniq"));
        window.resize(600, 120);
        row->setParent(&window);
        ASSERT_TRUE(ShowActive(window));
        Report(0, 0); // a hidden row takes only the locks of a report
    }
    // The row is a child of the window member, which would delete it as well. Deleting it here
    // first takes it off the window's child list, so it is destroyed once.
    void TearDown() override { delete row; }

    // The area's state as the engine reports it.
    void Report(int paused, double progress) { Report(paused, progress, 0, 0, false); }
    // The state of the selected area, which the row passes on to its panel.
    void ReportSelected(int volume, int endMode) { Report(0, 0, volume, endMode, true); }
    void Report(int paused, double progress, int volume, int endMode, bool selected)
    {
        Lumo::HVideoAreaStateModel state;
        state.areaId = kAreaId;
        state.playState = paused;
        state.mediaDuration = 60000;
        state.playProgress = progress;
        state.volume = volume;
        state.playFinishMode = endMode;
        state.selected = state.currentSelected = selected;
        // The slot is called by name. The row lives in this thread, so the call is direct and the
        // address of the local state stays valid while the slot runs.
        QMetaObject::invokeMethod(row, "AreaStateChangedSlot", Q_ARG(int, kAreaId),
                                  Q_ARG(Lumo::IHAreaStateModel *, &state), Q_ARG(Lumo::IHAreaStateModel *, nullptr));
    }

    // The handle taken with the mouse at its value.
    void Hold()
    {
        emit Slider()->sliderPressed();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(-1, -1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The filter is called directly, so the slider's own mouse handling does not run and its
        // value stays where the test put it. The cast picks the public QObject::eventFilter,
        // whatever access the row gives its override.
        static_cast<QObject *>(row)->eventFilter(Slider(), &press);
    }

    // Returns the positions requested while the slider steps through the values, in order; an
    // empty result means that no move led to a request.
    std::vector<int> SeeksWhileMovingTo(std::initializer_list<int> values)
    {
        std::vector<int> seeks;
        // Read at once: every request carries the row's one edit copy.
        auto connection = QObject::connect(row, &IHAreaPlayState::UpdateAreaStateSignal,
                                           [&](int id, Lumo::IHAreaStateModel *state, Lumo::IHAreaStateModel *) {
                                               const auto &seek = static_cast<Lumo::HVideoAreaStateModel &>(*state);
                                               EXPECT_EQ(id, kAreaId);
                                               EXPECT_TRUE(seek.progressChanged);
                                               EXPECT_EQ(seek.position, seek.playProgress);
                                               seeks.push_back(int(seek.playProgress));
                                           });
        for (int value : values)
            Slider()->setValue(value);
        // The lambda refers to the local vector, so it must not outlive this call.
        QObject::disconnect(connection);
        return seeks;
    }

    QSlider *Slider() const { return row->findChild<QSlider *>("horizontalSlider"); }
    HVideoAreaAttribute *Panel() const { return qobject_cast<HVideoAreaAttribute *>(row->GetIHAreaAttribute()); }
    // Finds the entry by its trKey property, which does not depend on the text shown; null if the
    // menu has none.
    QAction *MuteEntry() const
    {
        for (QAction *action : row->GetIHAreaMenu({})->actions())
            if (action->property("trKey") == "Mute")
                return action;
        return nullptr;
    }
    HVideoImageButton *Button() const { return row->findChild<HVideoImageButton *>("labelImg"); }

    QWidget window;
    HVideoAreaPlayState *row = nullptr;
};

} // namespace

TEST_F(VideoRowTest, ADragSeeksEvery600MsFromThePressPointAndALongJumpAtOnce)
{
    ASSERT_TRUE(Focus(Slider()));
    Hold();
    // The press was at 0. A move to 600 is exactly 600 away and still sends nothing; 700 is the
    // first value beyond that distance.
    EXPECT_EQ(SeeksWhileMovingTo({100, 200, 300, 400, 500, 600, 700}), std::vector<int>({700}));
    EXPECT_EQ(SeeksWhileMovingTo({1500}), std::vector<int>({1500}));
}

TEST_F(VideoRowTest, ThePressPointIsTheSlidersValueAtThePress)
{
    // Set before the press, while the slider is free, so it sends no seek and only gives the press
    // its value of 2000.
    Slider()->setValue(2000);
    ASSERT_TRUE(Focus(Slider()));
    Hold();
    // 2100 is far from the last decision (0) but within 600 of the press point.
    EXPECT_EQ(SeeksWhileMovingTo({2100, 2200, 2400, 2600, 2700}), std::vector<int>({2100, 2700}));
}

// The values lie thousands apart, so the distance rule cannot be what keeps the row silent; only
// the missing focus or the released slider can.
TEST_F(VideoRowTest, MovesWithoutFocusOrWithTheSliderFreeSendNothing)
{
    Hold();
    EXPECT_TRUE(SeeksWhileMovingTo({3000, 9000}).empty()) << "without focus";
    ASSERT_TRUE(Focus(Slider()));
    emit Slider()->sliderReleased();
    EXPECT_TRUE(SeeksWhileMovingTo({12000, 20000}).empty()) << "slider free";
}

TEST_F(VideoRowTest, EngineReportsMoveNeitherSliderNorButtonWhileTheSliderIsHeld)
{
    Report(0, 5000);
    EXPECT_EQ(Slider()->value(), 5000);
    EXPECT_EQ(Button()->getStatus(), 2);
    Hold();
    // Differs from the shown state in both pause and progress, so either one leaking through would
    // be noticed.
    Report(1, 8000);
    EXPECT_EQ(Slider()->value(), 5000);
    EXPECT_EQ(Button()->getStatus(), 2);
    emit Slider()->sliderReleased();
    // A new progress of 9000 tells this report apart from the 8000 that arrived during the hold.
    Report(1, 9000);
    EXPECT_EQ(Slider()->value(), 9000);
    EXPECT_EQ(Button()->getStatus(), 1);
}

TEST_F(VideoRowTest, ThePlayButtonSendsTheOtherStateAndShowsIt)
{
    struct Case { int reported; int sent; int shown; };
    // A paused area (1) is asked to play (0) and the button shows 2; a playing one is asked to
    // pause and shows 1. A reported -1 is handled like paused.
    const Case cases[] = {{1, 0, 2}, {0, 1, 1}, {-1, 0, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reported);
        Report(c.reported, 0);
        QSignalSpy sent(row, &IHAreaPlayState::UpdateAreaStateSignal);
        emit Button()->playButtonClicked();
        ASSERT_EQ(sent.count(), 1);
        EXPECT_EQ(sent[0][0].toInt(), kAreaId);
        EXPECT_EQ(int(sent[0][1].value<Lumo::IHAreaStateModel *>()->playState), c.sent);
        EXPECT_EQ(Button()->getStatus(), c.shown);
    }
}

TEST_F(VideoRowTest, TheResourceGivesNameRangeAndTextsAndTheAliasReplacesTheName)
{
    auto *name = row->findChild<QLabel *>("labelName");
    auto *position = row->findChild<QLabel *>("labelPlayDuration");
    EXPECT_EQ(name->text(), "Lobby clip");
    EXPECT_EQ(Slider()->maximum(), 60000);
    EXPECT_EQ(row->GetName(), "Lobby clip");
    // The slider already stands at 0, so it takes another value to make the row write the text.
    // The total of 60000 ms reads 01:00.
    Slider()->setValue(1000);
    EXPECT_TRUE(position->text().endsWith("/01:00")) << position->text().toStdString();

    row->SetAliasName("Entrance");
    EXPECT_EQ(name->text(), "Entrance");
    EXPECT_EQ(name->toolTip(), "Entrance");
    EXPECT_EQ(row->GetAliasName(), "Entrance");
    row->SetPlayDuration(90000);
    EXPECT_FALSE(position->text().contains('/'));
}

TEST_F(VideoRowTest, TheMuteEntryMutesThroughThePanelAndTicksWhileMuted)
{
    ASSERT_NE(Panel(), nullptr);
    // Only the selected area's state reaches the panel, so without this report the panel would not
    // know the volume of 45.
    ReportSelected(45, 0);
    QAction *mute = MuteEntry();
    ASSERT_NE(mute, nullptr);
    EXPECT_TRUE(mute->isVisible());
    QSignalSpy sent(row, &IHAreaPlayState::UpdateAreaStateSignal);
    mute->trigger();
    EXPECT_TRUE(mute->isChecked());
    ASSERT_TRUE(sent.wait(TestPatience::EffectMs)); // the panel's sends reach the row queued
    EXPECT_EQ(static_cast<Lumo::HVideoAreaStateModel *>(sent[0][1].value<Lumo::IHAreaStateModel *>())->volume, 0);
    // Plays the engine's answer to the request, a volume of 0, before the second trigger takes the
    // mute back.
    ReportSelected(0, 0);
    mute->trigger();
    EXPECT_FALSE(mute->isChecked());
}

TEST_F(VideoRowTest, TheAliasTakenInThePanelBecomesTheRowsName)
{
    ASSERT_NE(Panel(), nullptr);
    Panel()->findChild<QLineEdit *>("AliasNameLabel")->setText("Entrance");
    // Setting the text from code does not emit editingFinished, so the alias is taken over by this
    // explicit call.
    Panel()->UpdateAliasName();
    EXPECT_EQ(row->findChild<QLabel *>("labelName")->text(), "Entrance");
    EXPECT_EQ(row->GetAliasName(), "Entrance");
}

TEST_F(VideoRowTest, APlayModeChangeOfThePanelReachesTheEngineOnTheGuiThread)
{
    ASSERT_NE(Panel(), nullptr);
    auto *endBox = Panel()->findChild<QComboBox *>("finishPlayModeCombox");
    QSignalSpy endModeTaken(endBox, qOverload<int>(&QComboBox::currentIndexChanged));
    ReportSelected(0, 2);
    ASSERT_TRUE(endModeTaken.wait(TestPatience::EffectMs)); // the panel's deferred choice of the area's end mode
    // Delivered now, that record cannot be mistaken for the play mode change awaited below.
    QCoreApplication::processEvents(); // and the record that choice sent
    QThread *deliveredOn = nullptr;
    int playMode = -1;
    // Connected without a context object, the lambda runs in whichever thread emits, which is what
    // the test wants to know. It is connected before the spy, so it has run by the time the wait
    // ends.
    QObject::connect(row, &IHAreaPlayState::UpdateAreaStateSignal,
                     [&](int, Lumo::IHAreaStateModel *state, Lumo::IHAreaStateModel *) {
                         deliveredOn = QThread::currentThread();
                         playMode = state->playMode;
                     });
    QSignalSpy sent(row, &IHAreaPlayState::UpdateAreaStateSignal);
    Panel()->findChild<QComboBox *>("playModeComBox")->setCurrentIndex(2); // Repeat Count
    ASSERT_TRUE(sent.wait(TestPatience::EffectMs));
    EXPECT_EQ(deliveredOn, QThread::currentThread());
    EXPECT_EQ(playMode, 2);
}
