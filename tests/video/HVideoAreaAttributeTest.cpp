// The video attribute panel, driven as an operator does: shown active, focus
// given, values typed.
#include "AreaPanelFixtures.h"
#include "HLanguageHelper.h"
#include "HVideoAreaAttribute.h"
#include "HVideoSource.h"
#include "HVideoAreaStateModel.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QThreadPool>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace AreaPanelFixtures;
using Lumo::HVideoAreaStateModel;

namespace {

// Goes into the state in SetUp and comes back as the first argument of UpdateAreaLayerSignal in
// the layer button test.
constexpr int kAreaId = 14;

// Tests change the fields of state, hand it to a panel through RefreshInfo, act on child widgets
// looked up by object name, then read the records that UpdateAreaStateSignal carried. The spy on
// that signal is created after the first refresh where only the operator's edits should count.
// Tests that loop over a table mostly build a fresh panel per row but share the one state, so a
// field set for one row stays set for the next unless that row writes it again.
class VideoPanelTest : public ::testing::Test
{
protected:
    // Several tests expect these numbers back: 640 after a rejected width, 45 after unmuting,
    // 20000 as the length a duration is cut to. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override
    {
        state.areaId = kAreaId;
        state.offsetX = 420;
        state.offsetY = 350;
        state.width = 640;
        state.height = 360;
        state.volume = 45;
        state.playingTime = 20000;
        state.mediaDuration = 20000;
        ASSERT_TRUE(ShowActive(panel));
    }

    // Passes the same state for both state arguments; the first-refresh test calls RefreshInfo
    // itself to pass null as the second.
    void Refresh(const QString &name = QStringLiteral("Lobby clip")) { panel.RefreshInfo(name, &state, &state); }
    // A first refresh whose deferred choice of the end mode has run and sent.
    // The box starts off that mode, so the choice shows.
    void RefreshSettled(HVideoAreaAttribute &on, const QString &name = QStringLiteral("Lobby clip"))
    {
        auto *endBox = on.findChild<QComboBox *>("finishPlayModeCombox");
        {
            // Without the blocker the panel would take this preset for a choice by the operator.
            const QSignalBlocker blocker(endBox);
            // QComboBox emits currentIndexChanged only when the index really changes, so the box
            // must start elsewhere: end mode 0 starts it on 1, end mode 2 starts it on 0.
            endBox->setCurrentIndex(state.playFinishMode == 0 ? 1 : 0);
        }
        QSignalSpy chosen(endBox, qOverload<int>(&QComboBox::currentIndexChanged));
        on.RefreshInfo(name, &state, &state);
        // wait() runs the event loop and succeeds only on a signal that arrives after it starts,
        // so this also requires the choice to be deferred, not made inside RefreshInfo.
        ASSERT_TRUE(chosen.wait(TestPatience::EffectMs));
        // The send must be over before the caller creates its own spy, or it would be counted
        // among the operator's edits.
        QThreadPool::globalInstance()->waitForDone();
    }
    // The operator picks an item, with the box in focus.
    void Choose(const char *combo, int index)
    {
        ASSERT_TRUE(Focus(Combo(combo)));
        Combo(combo)->setCurrentIndex(index);
        QThreadPool::globalInstance()->waitForDone(); // the play-mode handler sends from the pool
    }

    template<class Control>
    Control *Find(const char *name) { return panel.findChild<Control *>(name); }
    QComboBox *Combo(const char *name) { return Find<QComboBox>(name); }
    // Argument 1 of the signal is a pointer to the base model. The spy stores that pointer, not a
    // copy of the record, and the downcast holds because the spies passed in listen to video
    // panels.
    static const HVideoAreaStateModel &Sent(const QSignalSpy &spy, int i)
    {
        return *static_cast<HVideoAreaStateModel *>(spy[i][1].value<Lumo::IHAreaStateModel *>());
    }
    // An empty spy would give index -1, so callers assert the count first.
    static const HVideoAreaStateModel &Last(const QSignalSpy &spy) { return Sent(spy, spy.count() - 1); }

    HVideoAreaAttribute panel;
    HVideoAreaStateModel state;
};

} // namespace

// A refresh must fill the widgets even where the new value equals a model's default, and must not
// echo what it writes as an edit. A stored offset of 0 shows as -300.
TEST_F(VideoPanelTest, AFirstRefreshWritesEvenDefaultValues)
{
    HVideoAreaStateModel zero;
    zero.areaId = kAreaId;
    // Would still read 35 after the refresh if the panel skipped a volume of 0 as unchanged.
    Find<QSpinBox>("spinBoxVolume")->setValue(35); // as a stale value would be
    QSignalSpy sent(&panel, &IHAreaAttribute::UpdateAreaStateSignal);
    panel.RefreshInfo("Lobby clip", &zero, nullptr);
    EXPECT_EQ(Find<QSpinBox>("offsetX")->value(), -300);
    EXPECT_EQ(Find<QSpinBox>("width")->value(), 0);
    EXPECT_EQ(Find<QSpinBox>("spinBoxVolume")->value(), 0);
    EXPECT_EQ(Find<QSlider>("horizontalSliderAttrVolume")->value(), 0);
    EXPECT_EQ(sent.count(), 0);
}

TEST_F(VideoPanelTest, PositionsShow300LessAndOutOfBoundValuesArePutBack)
{
    // The box shows the stored offset less 300: 120 gives -180, and typing 10 sends 310.
    state.offsetX = 120;
    Refresh();
    auto *x = Find<QSpinBox>("offsetX");
    EXPECT_EQ(x->value(), -180);
    QSignalSpy sent(&panel, &IHAreaAttribute::UpdateAreaStateSignal);
    // Would mean a stored offset of 100. The box returns to the value of the last refresh and
    // nothing is sent.
    ASSERT_TRUE(Type(x, "-200"));
    EXPECT_EQ(x->value(), -180);
    EXPECT_EQ(sent.count(), 0);
    ASSERT_TRUE(Type(x, "10"));
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(Last(sent).offsetX, 310);
    EXPECT_EQ(Last(sent).volume, 45) << "sent whole";
}

TEST_F(VideoPanelTest, AZeroWidthIsPutBack)
{
    Refresh();
    QSignalSpy sent(&panel, &IHAreaAttribute::UpdateAreaStateSignal);
    // The box itself can hold 0, as the first-refresh test shows, so the rule applies to the typed
    // edit: back to 640, with no record sent.
    ASSERT_TRUE(Type(Find<QSpinBox>("width"), "0"));
    EXPECT_EQ(Find<QSpinBox>("width")->value(), 640);
    EXPECT_EQ(sent.count(), 0);
}

TEST_F(VideoPanelTest, ATopCropThatLeavesNoPictureIsPutBackWithinTheSource)
{
    // A negative sentTop marks a row that expects no signal.
    struct Case { int sourceHeight; int top; int bottom; const char *typed; int shown; int sentTop; };
    // First row: 800 + 300 exceeds 1000, while the current top 0 fits, so 0 returns. Second row:
    // 700 + 500 exceeds 1080, and so does the current 600 + 500, so the top becomes 1080 - 500 =
    // 580. That differs from 600 and has to be sent.
    const Case cases[] = {
        {1000, 0, 300, "800", 0, -1}, // back to the current top: nothing to send
        {1080, 600, 500, "700", 580, 580}, // the current top itself is too large: cut and sent
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        HVideoAreaAttribute fresh;
        ASSERT_TRUE(ShowActive(fresh));
        state.sourceHeight = c.sourceHeight;
        state.clip.top = c.top;
        state.clip.bottom = c.bottom;
        fresh.RefreshInfo("Lobby clip", &state, &state);
        QSignalSpy sent(&fresh, &IHAreaAttribute::UpdateAreaStateSignal);
        auto *top = fresh.findChild<QSpinBox *>("spinBoxTailorUp");
        ASSERT_TRUE(Type(top, c.typed));
        EXPECT_EQ(top->value(), c.shown);
        if (c.sentTop < 0) {
            EXPECT_EQ(sent.count(), 0);
        } else {
            ASSERT_EQ(sent.count(), 1);
            EXPECT_EQ(Last(sent).clip.top, c.sentTop);
        }
    }
}

TEST_F(VideoPanelTest, EndModeLoopPlayPutsThePlayModeOnLoopPlay)
{
    state.playMode = 1;
    state.playFinishMode = 1;
    // Settling first keeps the deferred send of the end mode out of the spy below.
    RefreshSettled(panel);
    ASSERT_EQ(Combo("playModeComBox")->currentIndex(), 1);
    QSignalSpy sent(&panel, &IHAreaAttribute::UpdateAreaStateSignal);
    Choose("finishPlayModeCombox", 0);
    // Both modes change, yet they must travel in one record, not one signal per box.
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(Last(sent).playMode, 0);
    EXPECT_EQ(Last(sent).playFinishMode, 0);
    EXPECT_EQ(Combo("playModeComBox")->currentIndex(), 0);
}

TEST_F(VideoPanelTest, PlayModeDurationAfterLoopPlayTakesTheAreasFirstEndMode)
{
    struct Case { int firstEndMode; int endMode; };
    // Loop Play as the first end mode gives Fixed To Last Frame.
    const Case cases[] = {{2, 2}, {0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firstEndMode);
        HVideoAreaAttribute fresh;
        ASSERT_TRUE(ShowActive(fresh));
        state.playMode = 0;
        state.playFinishMode = c.firstEndMode;
        RefreshSettled(fresh);
        auto *endBox = fresh.findChild<QComboBox *>("finishPlayModeCombox");
        auto *playBox = fresh.findChild<QComboBox *>("playModeComBox");
        // In the first row the box moves from 2 to 0, so the later return to 2 proves that the
        // panel remembers the area's first end mode and not the current one. In the second row the
        // box is on 0 already.
        if (c.firstEndMode != 0) {
            ASSERT_TRUE(Focus(endBox));
            endBox->setCurrentIndex(0);
        }
        ASSERT_EQ(endBox->currentIndex(), 0);
        QSignalSpy sent(&fresh, &IHAreaAttribute::UpdateAreaStateSignal);
        ASSERT_TRUE(Focus(playBox));
        playBox->setCurrentIndex(1);
        QThreadPool::globalInstance()->waitForDone();
        EXPECT_EQ(endBox->currentIndex(), c.endMode);
        ASSERT_EQ(sent.count(), 1);
        EXPECT_EQ(Sent(sent, 0).playMode, 1);
        EXPECT_EQ(Sent(sent, 0).playFinishMode, c.endMode);
        // isVisible() is true only when the ancestors are visible too, which is why the panel was
        // shown first.
        EXPECT_TRUE(fresh.findChild<QWidget *>("PlayDurationWidget")->isVisible());
    }
}

TEST_F(VideoPanelTest, RepeatCountShowsItsRowAndSendsEveryCount)
{
    RefreshSettled(panel);
    // The test sets no playTimesNum, and the box still shows 1.
    EXPECT_EQ(Find<QSpinBox>("spinBoxTimes")->value(), 1);
    EXPECT_FALSE(Find<QWidget>("timesSelectFrame")->isVisible());
    Choose("playModeComBox", 2);
    EXPECT_TRUE(Find<QWidget>("timesSelectFrame")->isVisible());
    EXPECT_FALSE(Find<QWidget>("PlayDurationWidget")->isVisible());
    EXPECT_EQ(Combo("finishPlayModeCombox")->currentIndex(), 1);
    // Created after Choose has waited for the pool, so the mode change is not counted and the
    // single signal is the typed count.
    QSignalSpy sent(&panel, &IHAreaAttribute::UpdateAreaStateSignal);
    ASSERT_TRUE(Type(Find<QSpinBox>("spinBoxTimes"), "3"));
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(Last(sent).playTimesNum, 3);
    // No refresh follows the pick, so the record must carry the mode the operator chose.
    EXPECT_EQ(Last(sent).playMode, 2);
}

// Only subtype 0 keeps the third item. No panel is shown here, since item counts and texts don't
// depend on visibility.
TEST_F(VideoPanelTest, SourcesWithoutAFileLoseRepeatCountAtTheFirstRefresh)
{
    struct Case { int subType; int items; };
    const Case cases[] = {{0, 3}, {1, 2}, {2, 2}, {3, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.subType);
        HVideoAreaAttribute fresh;
        state.resourceSubType = c.subType;
        fresh.RefreshInfo("Source", &state, &state);
        auto *playBox = fresh.findChild<QComboBox *>("playModeComBox");
        EXPECT_EQ(playBox->count(), c.items);
        // Setting the texts again for a language must not bring the removed item back.
        fresh.UpdateUILang();
        EXPECT_EQ(playBox->count(), c.items);
        EXPECT_EQ(playBox->itemText(c.items - 1), c.items == 3 ? "Repeat Count" : "Duration");
    }
}

TEST_F(VideoPanelTest, TheDurationEditorStartsFromTheDurationOrTheContentsLength)
{
    // The kind decides, not the name: one made in the other language, renamed
    // or named after its device.
    struct Case { const char *name; int kind; int playingTime; double duration; QTime shown; };
    // For a file, durations 0 and 60000 both give the content's length, 20000 ms or 20 s, while
    // 45500 shows as 45 s with the fraction dropped. The other kinds show one minute and ignore a
    // playingTime of 5000. A file of 400 ms shows 1 s, even with a duration of 45000.
    const Case cases[] = {
        {"Lobby clip", Lumo::HVideoSource::File, 20000, 0, QTime(0, 0, 20)},
        {"Lobby clip", Lumo::HVideoSource::File, 20000, 60000, QTime(0, 0, 20)},
        {"Lobby clip", Lumo::HVideoSource::File, 20000, 45500, QTime(0, 0, 45)},
        {"Desktop Capture", Lumo::HVideoSource::Desktop, 5000, 0, QTime(0, 1, 0)},
        {"网络媒体", Lumo::HVideoSource::NetworkMedia, 5000, 0, QTime(0, 1, 0)},
        {"Lobby camera", Lumo::HVideoSource::CaptureDevice, 5000, 60000, QTime(0, 1, 0)},
        {"Hall screen", Lumo::HVideoSource::Desktop, 5000, 0, QTime(0, 1, 0)},
        {"Desktop Capture", Lumo::HVideoSource::File, 5000, 0, QTime(0, 0, 5)},
        {"Lobby clip", Lumo::HVideoSource::File, 400, 45000, QTime(0, 0, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1 of kind %2, duration %3").arg(c.name).arg(c.kind).arg(c.duration).toStdString());
        HVideoAreaAttribute fresh;
        state.resourceSubType = c.kind;
        state.playingTime = c.playingTime;
        state.duration = c.duration;
        fresh.RefreshInfo(QString::fromUtf8(c.name), &state, &state);
        EXPECT_EQ(fresh.findChild<QDateTimeEdit *>("dateTimeEdit")->time(), c.shown) << c.name;
    }
}

TEST_F(VideoPanelTest, ATypedDurationIsCutToTheContentsLengthAndNeverZero)
{
    // Typed 30 s is 30000 ms. A file is cut to its 20000, and zero is raised to 1000; the other
    // kinds have no length to cut to and send 30000. The names are mixed on purpose with the
    // kinds, which alone decide.
    struct Case { const char *name; int kind; const char *typed; int sent; QTime shown; };
    const Case cases[] = {
        {"Lobby clip", Lumo::HVideoSource::File, "00:00:30", 20000, QTime(0, 0, 20)},
        {"Lobby clip", Lumo::HVideoSource::File, "00:00:00", 1000, QTime(0, 0, 1)},
        {"Desktop Capture", Lumo::HVideoSource::Desktop, "00:00:30", 30000, QTime(0, 0, 30)},
        {"采集设备", Lumo::HVideoSource::CaptureDevice, "00:00:30", 30000, QTime(0, 0, 30)},
        {"Lobby camera", Lumo::HVideoSource::CaptureDevice, "00:00:30", 30000, QTime(0, 0, 30)},
        {"Collecting device", Lumo::HVideoSource::File, "00:00:30", 20000, QTime(0, 0, 20)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1 of kind %2, typed %3").arg(c.name).arg(c.kind).arg(c.typed).toStdString());
        HVideoAreaAttribute fresh;
        ASSERT_TRUE(ShowActive(fresh));
        state.resourceSubType = c.kind;
        state.playMode = 1;
        state.playFinishMode = 1;
        // Differs from each expected result, so a matching record can't be the starting value sent
        // back.
        state.duration = 10000;
        RefreshSettled(fresh, QString::fromUtf8(c.name));
        QSignalSpy sent(&fresh, &IHAreaAttribute::UpdateAreaStateSignal);
        auto *editor = fresh.findChild<QDateTimeEdit *>("dateTimeEdit");
        ASSERT_TRUE(Type(editor, c.typed));
        // Typing may send more than one record; only the last one has to hold the final duration.
        ASSERT_GE(sent.count(), 1);
        EXPECT_EQ(Last(sent).duration, c.sent);
        EXPECT_EQ(editor->time(), c.shown);
    }
}

TEST_F(VideoPanelTest, MuteSendsZeroAndUnmuteTheVolumeBefore)
{
    Refresh();
    QSignalSpy sent(&panel, &IHAreaAttribute::UpdateAreaStateSignal);
    panel.SwitchMute();
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(Last(sent).volume, 0);
    EXPECT_TRUE(panel.IsMute());
    // Plays the part of the area's owner, returning the muted volume in a refresh. That 0 must not
    // replace the remembered 45, or unmuting would send 0.
    state.volume = 0;
    Refresh();
    panel.SwitchMute();
    ASSERT_EQ(sent.count(), 2);
    EXPECT_EQ(Last(sent).volume, 45);
    EXPECT_FALSE(panel.IsMute());
}

// Counterpart of the test above: here the 0 arrives without a SwitchMute before it, so it is
// itself the volume to restore. IsMute must still turn false although the volume sent is 0.
TEST_F(VideoPanelTest, UnmutingAVolumeTurnedDownToZeroSendsZero)
{
    Refresh();
    state.volume = 0; // turned down to nothing, not muted
    Refresh();
    EXPECT_TRUE(panel.IsMute()) << "the slider shows 0";
    QSignalSpy sent(&panel, &IHAreaAttribute::UpdateAreaStateSignal);
    panel.SwitchMute();
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(Last(sent).volume, 0);
    EXPECT_FALSE(panel.IsMute());
}

TEST_F(VideoPanelTest, LocksDisableEveryEditingControl)
{
    struct Case { bool sizeLock; bool globalLock; };
    const Case cases[] = {{true, false}, {false, true}};
    // Object names of the widgets, so renaming one in the panel means renaming it here.
    const char *const controls[] = {
        "playModeComBox", "upZOrderBtn", "downZOrderBtn", "topZOrderBtn", "bottomZOrderBtn", "prePageButton",
        "nextPageButton", "skipPageEdit", "offsetX", "offsetY", "width", "height", "spinBoxRotate", "dateTimeEdit",
        "spinBoxVolume", "horizontalSliderAttrVolume", "finishPlayModeCombox", "spinBoxTailorUp",
        "spinBoxTailorDown", "spinBoxTailorLeft", "spinBoxTailorRight", "horizontalSliderLuminance",
        "spinBoxLuminance", "horizontalSliderSaturation", "spinBoxSaturation", "horizontalSliderContrast",
        "spinBoxContrast", "horizontalSliderAlpha", "spinBoxAlpha", "horizontalSliderFeather", "spinBoxFeather",
        "checkBoxColorReverse"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.globalLock);
        HVideoAreaAttribute fresh;
        state.locked = c.sizeLock;
        state.globalLocked = c.globalLock;
        fresh.RefreshInfo("Lobby clip", &state, &state);
        for (const char *name : controls)
            EXPECT_FALSE(fresh.findChild<QWidget *>(name)->isEnabled()) << name;
        // The lock button stays enabled under the area's own lock, so that lock can be released,
        // and is disabled only by the global one.
        EXPECT_EQ(fresh.findChild<QWidget *>("toolButtonLockSize")->isEnabled(), !c.globalLock);
    }
}

TEST_F(VideoPanelTest, LayerButtonsSendTheirActionAndNoRecord)
{
    Refresh();
    struct Case { const char *button; int action; };
    const Case cases[] = {{"upZOrderBtn", 5}, {"downZOrderBtn", 6}, {"topZOrderBtn", 3}, {"bottomZOrderBtn", 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        // The panel is shared by the rows, so new spies per button start each count at zero.
        QSignalSpy sent(&panel, &IHAreaAttribute::UpdateAreaStateSignal);
        QSignalSpy layer(&panel, &IHAreaAttribute::UpdateAreaLayerSignal);
        Find<QToolButton>(c.button)->click();
        ASSERT_EQ(layer.count(), 1);
        EXPECT_EQ(layer[0][0].toInt(), kAreaId);
        EXPECT_EQ(layer[0][1].toInt(), c.action);
        EXPECT_EQ(sent.count(), 0);
    }
}

TEST_F(VideoPanelTest, ThePanelsTextsAndTheKindNamesShowInChinese)
{
    Lumo::HLanguageHelper *language = Lumo::HLanguageHelper::GetInstance();
    language->SetTranslationFolder(TestEnvironment::AppDir() + "/translations");
    ASSERT_TRUE(language->SetLanguage("zh_CN"));
    // Has to be built after the language switch, since the first texts read are those set at
    // construction.
    HVideoAreaAttribute chinese;
    const QString kindName = QCoreApplication::translate("GenericPlugin", "Desktop Capture");
    const QString section = chinese.findChild<QToolButton *>("playModeToolBtn")->text();
    const QString repeatCount = chinese.findChild<QComboBox *>("playModeComBox")->itemText(2);
    chinese.UpdateUILang(); // the section texts now come from the shared panel's context
    const QString switchedSection = chinese.findChild<QToolButton *>("playModeToolBtn")->text();
    const QString revert = chinese.findChild<QToolButton *>("basicAttrResetToolBtn")->toolTip();
    // The helper is shared with the other tests, some of which compare English item texts. The
    // Chinese texts are already copied into locals, so English returns before the checks run.
    language->SetLanguage("en");
    EXPECT_EQ(kindName, QString::fromUtf8("桌面采集"));
    EXPECT_EQ(section, QString::fromUtf8("播放设置"));
    EXPECT_EQ(repeatCount, QString::fromUtf8("重复次数"));
    EXPECT_EQ(switchedSection, QString::fromUtf8("播放设置"));
    EXPECT_EQ(revert, QString::fromUtf8("还原"));
}
