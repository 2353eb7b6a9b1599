/*
 * Drives the area attribute panel through its widgets and watches the signals it sends back. State
 * goes in through RefreshInfo, which fills the fields without sending anything for plain values;
 * an edit, click or focus change then sends a whole state along with the area's id and the restore
 * state. Offsets are shown 300 lower than they are stored, and opacity as 100 minus the stored
 * alpha. The last part connects the panel to a real drawing unit and compares what the panel shows
 * with the corners the unit draws.
 */
#include "AreaPanelFixtures.h"
#include "AreaUnitFixtures.h"
#include "TableTranslator.h"
#include "TestPatience.h"
#include "areapanels/IHAreaAttribute.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <functional>

#include <gtest/gtest.h>

using Lumo::IHAreaStateModel;
using namespace AreaPanelFixtures;

namespace {

// Reaches the protected neutral reset, which only subclasses call.
class RestorablePanel : public IHAreaAttribute
{
public:
    using IHAreaAttribute::RestoreState;
};

// A state as the engine sends it for a selected area.
IHAreaStateModel AreaState()
{
    IHAreaStateModel state;
    state.areaId = 7;
    // The panel takes 300 off both offsets, so this area is shown at 0, 0.
    state.offsetX = 300;
    state.offsetY = 300;
    state.width = 640;
    state.height = 360;
    state.pageSwitchEnabled = true;
    state.pageNumEnabled = true;
    state.pageCount = 5;
    state.selected = true;
    state.currentSelected = true;
    return state;
}

// Gives each test a shown panel with a spy on its state updates. The panel is empty until the test
// calls Refresh, so a test can also look at what happens before the first state arrives.
class IHAreaAttributeTest : public ::testing::Test
{
protected:
    IHAreaAttributeTest() : updates(&panel, &IHAreaAttribute::UpdateAreaStateSignal) {}

    void SetUp() override { ASSERT_TRUE(ShowActive(panel)); }

    // The state is copied into a member, so the pointers given to the panel stay valid after the
    // test's own variable is gone. A test that needs another restore state changes the restore
    // member before calling this.
    void Refresh(IHAreaStateModel state)
    {
        shown = state;
        panel.RefreshInfo("Lobby screen", &shown, &restore);
    }

    // Finds a child by object name and type; findChild gives null if either does not match. EXPECT
    // is used because a fatal assertion cannot stand in a function that returns a value.
    template <class T>
    T *Control(const char *name)
    {
        T *control = panel.findChild<T *>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // Argument 0 of the signal is the area id, 1 the new state and 2 the restore state. The spy
    // stores just the pointer, so this reads the state as it is at the time of the call, not a
    // snapshot from when the signal was sent. At least one update must have been recorded.
    const IHAreaStateModel &LastSent() const { return *updates.last().at(1).value<IHAreaStateModel *>(); }

    // The panel has to be declared before the spy: members are built in declaration order, and the
    // spy attaches to the panel in the constructor.
    RestorablePanel panel;
    QSignalSpy updates;
    IHAreaStateModel shown;
    IHAreaStateModel restore = AreaState();
};

TEST(IHAreaAttribute, StartsWithLoopingModesAndOnlyTheCommonRowsShown)
{
    IHAreaAttribute panel;
    EXPECT_EQ(panel.objectName(), "IHAreaAttribute");
    EXPECT_EQ(panel.findChild<QComboBox *>("playModeComBox")->currentText(), "Loop Play");
    EXPECT_EQ(panel.findChild<QComboBox *>("finishPlayModeCombox")->currentText(), "Loop Play");
    for (const char *hidden : {"PlayDurationWidget", "AliasNameLabel", "toolButtonLockSize", "volumeWidget"}) {
        SCOPED_TRACE(hidden);
        // This panel is never shown, so isVisible would be false for each child. isVisibleTo tells
        // whether the child would appear if the panel did.
        EXPECT_FALSE(panel.findChild<QWidget *>(hidden)->isVisibleTo(&panel));
    }
    for (const char *shown : {"widgetSwitchPage", "SkipNumberWidget", "showPageNumWidget", "playAttrWidget",
                              "basicAttrWidget", "colorAttrWidget"}) {
        SCOPED_TRACE(shown);
        EXPECT_TRUE(panel.findChild<QWidget *>(shown)->isVisibleTo(&panel));
    }
    EXPECT_EQ(panel.findChild<QLabel *>("alphaLabel")->text(), QString::fromUtf8("Alpha\xef\xbc\x9a"));
    EXPECT_EQ(panel.findChild<QToolButton *>("basicParamToolBtn")->text(), "Basic Properties");
    EXPECT_EQ(panel.findChild<QSpinBox *>("offsetX")->minimum(), -16777215);
    EXPECT_EQ(panel.findChild<QSpinBox *>("width")->minimum(), 0);
    EXPECT_EQ(panel.findChild<QSpinBox *>("spinBoxAlpha")->maximum(), 100);
}

// Runs each entry on a panel of its own: prepare adjusts the state, the text is typed into the
// named field, and then both the field and the update sent are checked. A refused entry has to put
// the old value back and send nothing.
TEST_F(IHAreaAttributeTest, TypedEntriesAreSentOrCorrected)
{
    struct Case {
        const char *name;
        std::function<void(IHAreaStateModel &)> prepare;
        const char *control;
        const char *typed;
        QString fieldAfter;                                   // what the field shows at the end
        std::function<bool(const IHAreaStateModel &)> sent;   // null: nothing may be sent
    };
    auto none = [](IHAreaStateModel &) {};
    // An x of 10 is stored as 10 + 300 = 310, and an opacity of 30 as 100 - 30 = 70. The vertical
    // crops work against a content height of 1080: with 600 cut at the bottom, 500 at the top
    // would make 1100 and is refused, so the field returns to 0. If the stored top is already 500,
    // the pair no longer fits, and typing 700 gives the 1080 - 600 = 480 that is left. Below zero
    // the limit is -1080.
    const Case cases[] = {
        {"x shown without its offset", none, "offsetX", "10", "10",
         [](const IHAreaStateModel &s) { return s.offsetX == 310 && s.offsetY == 300; }},
        {"x refuses its lower bound", [](IHAreaStateModel &s) { s.offsetX = 305; }, "offsetX", "0", "5", nullptr},
        {"y refuses its lower bound", [](IHAreaStateModel &s) { s.offsetY = 305; }, "offsetY", "0", "5", nullptr},
        {"y refuses below its lower bound", [](IHAreaStateModel &s) { s.offsetY = 305; }, "offsetY", "-1", "5",
         nullptr},
        {"width 0 puts the width back", none, "width", "0", "640", nullptr},
        {"height", none, "height", "200", "200", [](const IHAreaStateModel &s) { return s.height == 200; }},
        {"rotation marks the geometry", none, "spinBoxRotate", "45", "45",
         [](const IHAreaStateModel &s) { return s.angle == 45.0f && s.geometryFrozen; }},
        {"crop beyond the content puts the stored crop back",
         [](IHAreaStateModel &s) { s.clip.bottom = 600; }, "spinBoxTailorUp", "500", "0", nullptr},
        {"a stored crop that no longer fits is cut to what is left",
         [](IHAreaStateModel &s) { s.clip.bottom = 600; s.clip.top = 500; }, "spinBoxTailorUp", "700", "480",
         [](const IHAreaStateModel &s) { return s.clip.top == 480; }},
        {"crop below minus the content", [](IHAreaStateModel &s) { s.clip.bottom = 600; }, "spinBoxTailorUp",
         "-1100", "-1080", [](const IHAreaStateModel &s) { return s.clip.top == -1080; }},
        {"crop within the content", [](IHAreaStateModel &s) { s.sourceWidth = 800; }, "spinBoxTailorRight", "120",
         "120", [](const IHAreaStateModel &s) { return s.clip.right == 120 && s.clip.left == 0; }},
        {"opacity field stores the transparency", [](IHAreaStateModel &s) { s.alpha = 40; }, "spinBoxAlpha", "30",
         "30", [](const IHAreaStateModel &s) { return s.alpha == 70; }},
        {"luminance", none, "spinBoxLuminance", "-20", "-20",
         [](const IHAreaStateModel &s) { return s.luminance == -20; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel and spy for each case keep the count and the held state of one case out of
        // the next.
        RestorablePanel fresh;
        ASSERT_TRUE(ShowActive(fresh));
        QSignalSpy sent(&fresh, &IHAreaAttribute::UpdateAreaStateSignal);
        IHAreaStateModel state = AreaState();
        c.prepare(state);
        fresh.RefreshInfo("Area", &state, &state);
        auto *field = fresh.findChild<QAbstractSpinBox *>(c.control);
        ASSERT_TRUE(Type(field, c.typed));
        EXPECT_EQ(field->text(), c.fieldAfter);
        if (!c.sent) {
            EXPECT_EQ(sent.count(), 0);
            continue;
        }
        // The whole entry has to result in exactly one update.
        ASSERT_EQ(sent.count(), 1);
        EXPECT_EQ(sent.last().at(0).toInt(), 7);
        EXPECT_TRUE(c.sent(*sent.last().at(1).value<IHAreaStateModel *>()));
    }
}

TEST_F(IHAreaAttributeTest, StateIsShownInTheFieldsAndOpacityAsOneHundredMinusTheStoredValue)
{
    IHAreaStateModel state = AreaState();
    state.offsetX = 420;
    state.angle = 29.6f;
    state.alpha = 40;
    state.clip = {10, 20, 30, 40};
    state.feather = 15;
    state.duration = 65000;
    Refresh(state);
    EXPECT_EQ(Control<QSpinBox>("offsetX")->value(), 120);
    EXPECT_EQ(Control<QSpinBox>("offsetY")->value(), 0);
    EXPECT_EQ(Control<QSpinBox>("spinBoxRotate")->value(), 30);
    EXPECT_EQ(Control<QSlider>("horizontalSliderAlpha")->value(), 60);
    EXPECT_EQ(Control<QSpinBox>("spinBoxAlpha")->value(), 60);
    EXPECT_EQ(Control<QSpinBox>("spinBoxTailorLeft")->value(), 10);
    EXPECT_EQ(Control<QSpinBox>("spinBoxTailorDown")->value(), 40);
    EXPECT_EQ(Control<QSlider>("horizontalSliderFeather")->value(), 15);
    EXPECT_EQ(Control<QDateTimeEdit>("dateTimeEdit")->time(), QTime(0, 1, 5));
    EXPECT_EQ(Control<QLabel>("lineEditResourceName")->text(), "Lobby screen");
    // Filling the fields must not count as editing, or each refresh would send the state straight
    // back.
    EXPECT_EQ(updates.count(), 0);
}

TEST_F(IHAreaAttributeTest, ARefreshLeavesTheFocusedFieldAlone)
{
    Refresh(AreaState());
    auto *x = Control<QSpinBox>("offsetX");
    ASSERT_TRUE(Focus(x));
    IHAreaStateModel moved = AreaState();
    moved.offsetX = 350;
    moved.offsetY = 350;
    Refresh(moved);
    // The new offset would show as 50, as it does for y, but the field with the focus keeps its 0
    // so that a refresh cannot overwrite what the user is typing.
    EXPECT_EQ(x->value(), 0);
    EXPECT_EQ(Control<QSpinBox>("offsetY")->value(), 50);
    EXPECT_EQ(updates.count(), 0);
}

TEST_F(IHAreaAttributeTest, SkipToAcceptsOnlyPagesOfTheArea)
{
    QSignalSpy pages(&panel, &IHAreaAttribute::UpdateAreaPageIndexSignal);
    Refresh(AreaState());
    auto *skip = Control<QLineEdit>("skipPageEdit");
    ASSERT_TRUE(Type(skip, "3"));
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.last(), QVariantList({7, 3}));

    // The area has five pages, so 9 is refused and the last accepted page comes back into the
    // field.
    ASSERT_TRUE(Type(skip, "9"));
    EXPECT_EQ(skip->text(), "3");
    EXPECT_EQ(pages.last(), QVariantList({7, 3}));

    // The refused entry may have sent page 3 again, as only the last signal was checked, so the
    // count is read afresh here.
    const int before = pages.count();
    ASSERT_TRUE(Type(skip, ""));
    EXPECT_EQ(pages.count(), before);
}

// Either lock disables the editing controls, while the revert button, the section header and the
// page number box stay usable. The lock button itself stays enabled only under the area's own
// lock, since it is the way to undo that one; under the global lock it is disabled, and its icon
// still follows the area's own flag.
TEST_F(IHAreaAttributeTest, LocksDisableTheEditingControls)
{
    struct Case { const char *name; bool locked; bool global; bool lockButtonEnabled; const char *icon; };
    const Case cases[] = {{"global lock", false, true, false, ":/images/unlock.png"},
                          {"locked alone", true, false, true, ":/images/lock.png"}};
    const char *editing[] = {"playModeComBox", "upZOrderBtn", "prePageButton", "skipPageEdit", "offsetX",
                             "height", "spinBoxRotate", "dateTimeEdit", "finishPlayModeCombox",
                             "spinBoxTailorRight", "horizontalSliderAlpha", "spinBoxFeather",
                             "checkBoxColorReverse"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IHAreaAttribute fresh;
        IHAreaStateModel state = AreaState();
        state.locked = c.locked;
        state.globalLocked = c.global;
        // There is no restore state here; the panel has to accept null for it.
        fresh.RefreshInfo("Area", &state, nullptr);
        for (const char *name : editing)
            EXPECT_FALSE(fresh.findChild<QWidget *>(name)->isEnabled()) << name;
        for (const char *name : {"basicAttrResetToolBtn", "colorAdjustToolBtn", "pageNumCheckBox"})
            EXPECT_TRUE(fresh.findChild<QWidget *>(name)->isEnabled()) << name;
        auto *lock = fresh.findChild<QToolButton *>("toolButtonLockSize");
        EXPECT_EQ(lock->isEnabled(), c.lockButtonEnabled);
        EXPECT_TRUE(SameIcon(lock->icon(), QIcon(c.icon)));
    }
}

TEST_F(IHAreaAttributeTest, RevertButtonsSendNothingBeforeTheFirstRefreshThenTheFirstState)
{
    auto *basicRevert = Control<QToolButton>("basicAttrResetToolBtn");
    auto *colorRevert = Control<QToolButton>("colorAttrResetToolBtn");
    QTest::mouseClick(basicRevert, Qt::LeftButton);
    QTest::mouseClick(colorRevert, Qt::LeftButton);
    EXPECT_EQ(updates.count(), 0);

    // The restore state is changed before the first Refresh, because that call is the one that
    // hands it to the panel.
    restore.offsetX = 500;
    restore.luminance = 30;
    Refresh(AreaState());
    IHAreaStateModel edited = AreaState();
    edited.offsetX = 900;
    edited.luminance = -50;
    edited.saturation = 10;
    Refresh(edited);

    // This button reverts the geometry alone: the offset goes from 900 to the restore state's 500,
    // while the edited luminance of -50 stays.
    QTest::mouseClick(basicRevert, Qt::LeftButton);
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(LastSent().offsetX, 500);
    EXPECT_EQ(LastSent().luminance, -50);
    EXPECT_EQ(updates.last().at(2).value<IHAreaStateModel *>()->offsetX, 500);

    QTest::mouseClick(colorRevert, Qt::LeftButton);
    ASSERT_EQ(updates.count(), 2);
    // The offset is 900 again, not 500. No refresh came after the first click, so the second one
    // starts from the last state shown and reverts the colour values alone.
    EXPECT_EQ(LastSent().offsetX, 900);
    EXPECT_EQ(LastSent().luminance, 30);
    EXPECT_EQ(LastSent().saturation, 0);
}

TEST_F(IHAreaAttributeTest, RestoreStateLeavesTheAreaFullyVisible)
{
    IHAreaStateModel state = AreaState();
    state.alpha = 40;
    state.contrast = 25;
    state.colorReverse = true;
    Refresh(state);
    panel.RestoreState();
    ASSERT_EQ(updates.count(), 1);
    // Stored alpha counts transparency, so 0 means fully opaque and the reversed value is 100.
    EXPECT_EQ(LastSent().alpha, 0);
    EXPECT_EQ(LastSent().GetReverseAlpha(), 100);
    EXPECT_EQ(LastSent().contrast, 0);
    EXPECT_FALSE(LastSent().colorReverse);
}

// Looping holds for both boxes or for neither. Index 0 is looping in each; leaving it in one box
// moves the other off it, and returning to it brings the other back. The duration row is visible
// only while the play mode is not looping.
TEST_F(IHAreaAttributeTest, PlayAndEndModesPullEachOtherOutOfAndIntoLooping)
{
    Refresh(AreaState());
    auto *play = Control<QComboBox>("playModeComBox");
    auto *finish = Control<QComboBox>("finishPlayModeCombox");
    auto *duration = Control<QWidget>("PlayDurationWidget");

    play->setCurrentIndex(1);
    EXPECT_EQ(finish->currentText(), "Fixed To Last Frame");
    EXPECT_TRUE(duration->isVisible());
    ASSERT_EQ(updates.count(), 1); // the End Mode handler did not run
    EXPECT_EQ(LastSent().playMode, 1);
    EXPECT_EQ(LastSent().playFinishMode, 1);

    finish->setCurrentIndex(0);
    EXPECT_EQ(play->currentText(), "Loop Play");
    EXPECT_FALSE(duration->isVisible());
    // Two boxes changed, but the user made one choice, so just one more update is sent, with both
    // modes in it.
    ASSERT_EQ(updates.count(), 2);
    EXPECT_EQ(LastSent().playMode, 0);
    EXPECT_EQ(LastSent().playFinishMode, 0);

    // Leaving looping from the end mode side keeps the chosen mode 2, where the other direction
    // filled in mode 1.
    finish->setCurrentIndex(2);
    EXPECT_EQ(play->currentText(), "Duration");
    EXPECT_TRUE(duration->isVisible());
    EXPECT_EQ(LastSent().playMode, 1);
    EXPECT_EQ(LastSent().playFinishMode, 2);
}

TEST_F(IHAreaAttributeTest, ADurationOfZeroBecomesOneSecond)
{
    Refresh(AreaState());
    Control<QComboBox>("playModeComBox")->setCurrentIndex(1);
    auto *time = Control<QDateTimeEdit>("dateTimeEdit");
    // A time other than zero is set first, so that going to zero is a real change; Qt does not
    // emit a change signal when the value stays the same.
    time->setTime(QTime(0, 0, 20));
    ASSERT_TRUE(Focus(time));
    time->setTime(QTime(0, 0, 0));
    EXPECT_EQ(time->time(), QTime(0, 0, 1));
    // One second is sent as 1000 milliseconds in both fields.
    EXPECT_EQ(LastSent().duration, 1000.0);
    EXPECT_EQ(LastSent().playingTime, 1000);
}

// The end mode box follows the state only once. The change is queued, so it takes effect from the
// event loop, and it then acts like a choice by the user: it sends an update and moves the play
// mode off looping.
TEST_F(IHAreaAttributeTest, TheEndModeIsTakenFromTheFirstStateThatBringsOneOnlyOnce)
{
    auto *finish = Control<QComboBox>("finishPlayModeCombox");
    IHAreaStateModel clearing = AreaState();
    clearing.playFinishMode = 2;
    Refresh(clearing);
    EXPECT_EQ(finish->currentIndex(), 0); // queued
    ASSERT_TRUE(QTest::qWaitFor([&] { return finish->currentIndex() == 2; }, TestPatience::EffectMs));
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(LastSent().playFinishMode, 2);
    EXPECT_EQ(Control<QComboBox>("playModeComBox")->currentText(), "Duration");

    IHAreaStateModel holding = AreaState();
    holding.playFinishMode = 1;
    Refresh(holding);
    // Gives a queued change the chance to run; without this the next check would pass even if one
    // were waiting.
    QCoreApplication::processEvents();
    EXPECT_EQ(finish->currentIndex(), 2);
    EXPECT_EQ(updates.count(), 1);
}

TEST_F(IHAreaAttributeTest, PageWidgetsOfAnAreaWithoutPagesStayHidden)
{
    IHAreaStateModel plain = AreaState();
    plain.pageSwitchEnabled = false;
    plain.pageNumEnabled = false;
    Refresh(plain);
    // This second state does have pages, yet the rows hidden by the first one must not come back.
    Refresh(AreaState());
    for (const char *name : {"widgetSwitchPage", "SkipNumberWidget", "showPageNumWidget"})
        EXPECT_FALSE(Control<QWidget>(name)->isVisible()) << name;
}

TEST_F(IHAreaAttributeTest, ButtonsSendPageCommandsLayerActionsAndToggleSections)
{
    Refresh(AreaState());
    QTest::mouseClick(Control<QWidget>("nextPageButton"), Qt::LeftButton);
    // The page command is 1 for the next page and 2 for the previous one.
    EXPECT_EQ(LastSent().pageCommand, 1);
    QTest::mouseClick(Control<QWidget>("prePageButton"), Qt::LeftButton);
    EXPECT_EQ(LastSent().pageCommand, 2);

    QSignalSpy layers(&panel, &IHAreaAttribute::UpdateAreaLayerSignal);
    for (const char *button : {"upZOrderBtn", "downZOrderBtn", "topZOrderBtn", "bottomZOrderBtn"})
        QTest::mouseClick(Control<QWidget>(button), Qt::LeftButton);
    ASSERT_EQ(layers.count(), 4);
    // The action numbers follow the order of the clicks: up 5, down 6, top 3, bottom 4.
    EXPECT_EQ((QList<int>{layers[0][1].toInt(), layers[1][1].toInt(), layers[2][1].toInt(), layers[3][1].toInt()}),
              (QList<int>{5, 6, 3, 4}));
    EXPECT_EQ(layers[0][0].toInt(), 7);

    // The section starts open, so the first click folds it and the second opens it again; the
    // header icon changes with it.
    auto *header = Control<QToolButton>("colorAdjustToolBtn");
    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_FALSE(Control<QWidget>("colorAttrWidget")->isVisible());
    EXPECT_TRUE(SameIcon(header->icon(), QIcon(":/images/new/resources_fold.svg")));
    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_TRUE(Control<QWidget>("colorAttrWidget")->isVisible());
    EXPECT_TRUE(SameIcon(header->icon(), QIcon(":/images/new/resources_expand.svg")));
}

TEST_F(IHAreaAttributeTest, AnAliasIsCommittedWhenItsFieldLosesFocus)
{
    QSignalSpy aliases(&panel, &IHAreaAttribute::sigAliasNameChanged);
    Refresh(AreaState());
    auto *alias = Control<QLineEdit>("AliasNameLabel");
    // The alias field is hidden by default, and a hidden widget cannot take the keyboard focus.
    alias->show();
    // As an event filter the panel gets to see the field's focus events, which is where the commit
    // comes from.
    alias->installEventFilter(&panel);
    ASSERT_TRUE(Type(alias, "Entrance"));
    // Moving the focus away is what commits the alias, once through its own signal and once inside
    // a state update.
    ASSERT_TRUE(Focus(Control<QWidget>("offsetY")));
    ASSERT_EQ(aliases.count(), 1);
    EXPECT_EQ(aliases.last().at(0).toString(), "Entrance");
    EXPECT_EQ(LastSent().aliasName, "Entrance");
}

TEST_F(IHAreaAttributeTest, RetranslationKeepsTheNameAndTheHeaderTexts)
{
    // The table leaves out "Play Setting", so that header has to fall back to its source text.
    TableTranslator translator("IHAreaAttribute",
                               {{"Basic Properties", "Basisdaten"}, {"Position:", "Lage:"}, {"Revert", "Zurück"}});
    Refresh(AreaState());
    QCoreApplication::installTranslator(&translator);
    // Texts are looked up at the moment of this call, so the translator has to be installed around
    // it. The resource name is data, not a translated text, and must survive.
    panel.UpdateUILang();
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(Control<QLabel>("lineEditResourceName")->text(), "Lobby screen");
    EXPECT_EQ(Control<QToolButton>("basicParamToolBtn")->text(), "Basisdaten");
    EXPECT_EQ(Control<QToolButton>("basicAttrResetToolBtn")->toolTip(), "Zurück");
    EXPECT_EQ(Control<QLabel>("postionLabel")->text(), "Lage:");
    EXPECT_EQ(Control<QToolButton>("playModeToolBtn")->text(), "Play Setting");
}

TEST_F(IHAreaAttributeTest, TheVolumeRowLinesUpWithTheAlphaRow)
{
    Control<QWidget>("volumeWidget")->show();
    // Lets the layout place the newly shown row before positions are read.
    QApplication::processEvents();
    // The widgets may have different parents, so their left edges are compared in the panel's
    // coordinates.
    const auto left = [this](const char *name) { return Control<QWidget>(name)->mapTo(&panel, QPoint()).x(); };
    const std::pair<const char *, const char *> columns[] = {
        {"volumeLabel", "alphaLabel"},
        {"horizontalSliderAttrVolume", "horizontalSliderAlpha"},
        {"spinBoxVolume", "spinBoxAlpha"},
    };
    for (const auto &[volume, alpha] : columns)
        EXPECT_EQ(left(volume), left(alpha)) << volume;
}

// A panel on a unit drawn on a 1920 x 1080 canvas, wired as the engine wires
// them: each update reaches the unit at once, and the unit's state comes back
// to the panel afterwards, from the event loop.
class PanelOnCanvas
{
public:
    PanelOnCanvas()
    {
        // A constructor cannot use ASSERT, which returns from the function, so a failed start is
        // only recorded here.
        EXPECT_TRUE(InitOn(unit, device));
        // 640 x 360 at the canvas origin, shown as 0, 0.
        DirectX::XMFLOAT4X4 corners(300, 300, 0, 1, 940, 300, 0, 1, 940, 660, 0, 1, 300, 660, 0, 1);
        unit.UpdateAreaSize(&corners, true, false);
        QObject::connect(&panel, &IHAreaAttribute::UpdateAreaStateSignal, &panel,
                         [this](int, IHAreaStateModel *state, IHAreaStateModel *restore) {
                             unit.UpdateAreaState(state, restore);
                             // The answer is queued so that the panel is not refreshed while it is
                             // still inside the handler that sent the update.
                             QMetaObject::invokeMethod(&panel, [this] { Report(); }, Qt::QueuedConnection);
                         });
        // Gives the panel its first state before any entry is made.
        Report();
    }

    // Clicks into the field, selects its text and types the keys to the
    // window, then confirms with `confirm` (Return, or Tab to move on), and
    // waits for the unit's answer to reach the panel.
    void Enter(const char *field, const QString &keys, Qt::Key confirm)
    {
        auto *box = panel.findChild<QSpinBox *>(field);
        ASSERT_NE(box, nullptr) << field;
        QWindow *window = panel.windowHandle();
        // Six pixels from the left edge is in the text part of the box, away from its arrows.
        // Mouse and keys go to the window rather than to the widget, so normal focus handling
        // decides who receives them.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, box->mapTo(&panel, QPoint(6, box->height() / 2)));
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }, TestPatience::EffectMs)) << field;
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        for (const QChar key : keys)
            QTest::keyClick(window, key.toLatin1());
        // Read just before confirming, so that reports which ran during typing do not end the wait
        // below.
        const int before = reports;
        QTest::keyClick(window, confirm);
        // Return leaves the focus in the field, and a refresh skips a focused field. Tabbing on
        // lets the unit's answer appear in it.
        if (confirm == Qt::Key_Return)
            QTest::keyClick(window, Qt::Key_Tab); // leaves the field, as the next entry does
        // One more report after the last update, also when nothing was sent.
        QMetaObject::invokeMethod(&panel, [this] { Report(); }, Qt::QueuedConnection);
        // The wait ends at the first new report; processing events afterwards runs those still
        // queued, so the panel shows the latest state.
        ASSERT_TRUE(QTest::qWaitFor([&] { return reports > before; }, TestPatience::EffectMs));
        QApplication::processEvents();
    }

    int Shown(const char *field) const { return panel.findChild<QSpinBox *>(field)->value(); }

    // Declared before the unit, so it is destroyed after the unit that was set up on it.
    AreaUnitFixtures::Device device;
    Lumo::IHD3DAreaUnitBase unit{7};
    IHAreaAttribute panel;
    int reports = 0;

private:
    // Takes copies of the unit's records and shows them in the panel. The copies are kept in a
    // member, so the pointers stay valid until the next report replaces them.
    void Report()
    {
        copies = unit.CopyStateRecords();
        panel.RefreshInfo("Lobby screen", copies.state.get(), copies.restore.get());
        ++reports;
    }

    Lumo::IHD3DAreaUnitBase::StateRecordCopies copies;
};

// Plays each list of entries on one canvas and checks after every single entry that panel and
// drawing agree and that part of the area is still on the canvas. The final rectangle then shows
// which entries were taken.
TEST(IHAreaAttributeOnCanvas, TheDrawnAreaIsTheOneThePanelShowsAfterAnyEntries)
{
    struct Entry {
        const char *field;
        const char *keys;
        Qt::Key confirm;
    };
    struct Case {
        const char *name;
        std::vector<Entry> entries;
        QRect shown; // x, y, width, height as the panel must end up showing them
    };
    // The limits follow from the 300 offset. At width 640 the right edge is x + 940, so -940 would
    // leave nothing visible and is refused; the left edge is x + 300, so 1620 would start at 1920
    // and is refused, while 1619 is the last place. For y the same sums give -659 and 779. At x =
    // -900 a width of 30 would end at -570 and is refused, while 900 ends at 300 and is taken.
    const Case cases[] = {
        {"far left, then a huge width, then back in",
         {{"offsetX", "-500", Qt::Key_Return}, {"width", "99999999", Qt::Key_Return},
          {"width", "640", Qt::Key_Tab}, {"offsetX", "884", Qt::Key_Return}},
         QRect(884, 0, 640, 360)},
        {"a huge height stops at the canvas's largest", {{"height", "99999999", Qt::Key_Tab}},
         QRect(0, 0, 640, 65536)},
        {"letters are not taken", {{"width", "abc", Qt::Key_Return}, {"offsetY", "4x2", Qt::Key_Tab}},
         QRect(0, 42, 640, 360)},
        {"a negative size takes no sign", {{"height", "-90", Qt::Key_Return}}, QRect(0, 0, 640, 90)},
        {"no place that leaves the area off the canvas",
         {{"offsetX", "-940", Qt::Key_Return}, {"offsetY", "-660", Qt::Key_Tab}, {"offsetX", "1620", Qt::Key_Tab},
          {"offsetY", "780", Qt::Key_Return}},
         QRect(0, 0, 640, 360)},
        {"a narrow area may not shrink out of sight",
         {{"offsetX", "-900", Qt::Key_Return}, {"width", "30", Qt::Key_Return}, {"width", "900", Qt::Key_Tab}},
         QRect(-900, 0, 900, 360)},
        {"the last places on the canvas", {{"offsetX", "1619", Qt::Key_Tab}, {"offsetY", "-659", Qt::Key_Return}},
         QRect(1619, -659, 640, 360)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PanelOnCanvas canvas;
        // Enter sends its input to the panel's window handle, which is null until the window has
        // been created.
        ASSERT_TRUE(ShowActive(canvas.panel));
        for (const Entry &entry : c.entries) {
            SCOPED_TRACE(entry.field + std::string(" ") + entry.keys);
            canvas.Enter(entry.field, entry.keys, entry.confirm);
            // Each matrix row holds one corner: 0 is top left, 1 top right and 3 bottom left.
            // Width is therefore taken from rows 1 and 0, and height from rows 3 and 0.
            const DirectX::XMFLOAT4X4 drawn = canvas.unit.GetVertex();
            EXPECT_EQ(canvas.Shown("offsetX") + 300, qRound(drawn.m[0][0]));
            EXPECT_EQ(canvas.Shown("offsetY") + 300, qRound(drawn.m[0][1]));
            EXPECT_EQ(canvas.Shown("width"), qRound(drawn.m[1][0] - drawn.m[0][0]));
            EXPECT_EQ(canvas.Shown("height"), qRound(drawn.m[3][1] - drawn.m[0][1]));
            // Some of it stays on the canvas, where it can be clicked.
            EXPECT_GT(drawn.m[1][0], 0.0f);
            EXPECT_LT(drawn.m[0][0], 1920.0f);
            EXPECT_GT(drawn.m[3][1], 0.0f);
            EXPECT_LT(drawn.m[0][1], 1080.0f);
        }
        EXPECT_EQ(QRect(canvas.Shown("offsetX"), canvas.Shown("offsetY"), canvas.Shown("width"),
                        canvas.Shown("height")),
                  c.shown);
    }
}

} // namespace
