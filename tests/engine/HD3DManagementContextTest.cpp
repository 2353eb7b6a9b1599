/*
 * Drives the controller's menu commands, shortcuts, resource edits and program loads on a real
 * canvas, then reads the outcome back from the areas, the emitted signals and the files on disk. A
 * prompt or edit dialog blocks the call under test in its own event loop, so a zero-delay timer
 * queued beforehand answers it or sends the competing command from inside that loop. Edits are
 * scripted by an ".edit" file beside the resource: the first line holds the result and,
 * optionally, how the edit waits, and the rest is the new resource text. The fixtures build on
 * each other, from clicks and uuids through scripted edits and two saved programs to areas that
 * are removed and freed during an edit.
 */
#include "ControllerFixtures.h"

#include <HMessageBox.h>
#include <HNewPlanCreated.h>
#include <HPlanInfoChanged.h>
#include <HProgramSave.h>
#include <HResourceEdit.h>
#include <HResourceInfoRefresh.h>
#include <HResourceLocate.h>
#include <HResourceRefresh.h>
#include <HResourceReload.h>
#include <areapanels/HAreaCommand.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

using ControllerFixtures::ControllerDeputyTest;
using ControllerFixtures::Drop;
using ControllerFixtures::FixtureAreaTest;
using ControllerFixtures::FreedFlag;
using ControllerFixtures::OnCanvas;
using Lumo::HD3DManagement;
using Lumo::IHD3DAreaUnitBase;
using MainCanvasFixtures::Corners;
using MainCanvasFixtures::Rectangle;
using MainCanvasFixtures::UnitIds;

namespace {

using namespace Lumo::HAreaCommand;


// Presses the button of the deletion prompt once it shows (1 yes, 2 no).
void AnswerPrompt(int button)
{
    // The prompt blocks inside the command that opens it, so this must be called before that
    // command; the timer then fires in the prompt's own event loop. Each call answers one prompt.
    // The ASSERT returns from the lambda alone, so if another modal widget is active the failure
    // is recorded and nothing is clicked.
    QTimer::singleShot(0, [button] {
        auto *box = qobject_cast<HMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->findChild<QPushButton *>(QString("messageButton%1").arg(button))->click();
    });
}

// Operable areas only: a cut master kept for its linked copies is flagged deleted.
std::vector<int> OperableIds(Lumo::HD3DWindows &canvas)
{
    // The ids keep the canvas's unit order. The tests rely on that: the source is expected at the
    // front and a freshly pasted area at the back.
    std::vector<int> ids;
    for (IHD3DAreaUnitBase *unit : canvas.GetUnitItems()) {
        if (unit->Operability())
            ids.push_back(unit->GetId());
    }
    return ids;
}

// Areas made with Add(x, y) are 40 by 30, so Add(100, 100) covers 100..140 by 100..130. The
// expected rectangles in the tests follow from that size.
class ContextActionTest : public FixtureAreaTest
{
protected:
    // The id must still be on the canvas: Area() yields null for an area that has gone, and the
    // result is dereferenced here.
    QString Uuid(int id) { return Area(id)->GetUniqUuid(); }
    // A left click on empty canvas: the point a shortcut pastes at.
    void ClickAt(float x, float y)
    {
        // Button 1 is the left one; the menu paste test passes 2 for the right one. Press and
        // release share one point, so the click drags nothing.
        controller->mainCanvas->MousePress(x, y, 1, false);
        controller->mainCanvas->MouseRelease(x, y, 1, false);
    }
};

} // namespace

// A cut followed by a paste is a move: the pasted area gets a new id and the source leaves the
// operable areas. The second paste must find nothing, otherwise one cut could multiply an area.
TEST_F(ContextActionTest, ACutAreaPastedTwiceAtThePointerMovesOnce)
{
    const int source = Add(100, 100);
    controller->ContextMenuItem(source, CutArea, "", Uuid(source));
    ClickAt(300, 200);

    // The id -1 with "shortcutKey" and no uuid selects the paste at the last clicked point. The
    // same id with a uuid and no "shortcutKey" pastes onto that area instead, as the linked group
    // tests do.
    controller->ContextMenuItem(-1, PasteArea, "shortcutKey", "");
    const std::vector<int> afterFirst = OperableIds(*controller->mainCanvas);
    ASSERT_EQ(afterFirst.size(), 1u);
    EXPECT_NE(afterFirst.front(), source);
    // The click at (300, 200) becomes the top left corner, and the 40 by 30 size is kept: 300 + 40
    // = 340 and 200 + 30 = 230.
    EXPECT_EQ(Corners(*Area(afterFirst.front())), Rectangle(300, 200, 340, 230)) << "its first corner on the point";

    controller->ContextMenuItem(-1, PasteArea, "shortcutKey", "");
    EXPECT_EQ(OperableIds(*controller->mainCanvas), afterFirst) << "the cut area is gone: nothing to paste";
}

TEST_F(ContextActionTest, AMenuPasteLandsWhereTheMenuOpenedAndACopyStays)
{
    const int source = Add(100, 100);
    controller->ContextMenuItem(source, CloneArea, "", Uuid(source));
    // The right-button press sets the point for the menu's paste. The left click after it is a
    // decoy: had the paste used the latest click, the area would land at (500, 300) instead of
    // (250, 50).
    controller->mainCanvas->MousePress(250, 50, 2, false);
    ClickAt(500, 300);

    controller->ContextMenuItem(0, PasteArea, "", "");
    const std::vector<int> ids = OperableIds(*controller->mainCanvas);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids.front(), source);
    EXPECT_EQ(Corners(*Area(ids.back())), Rectangle(250, 50, 290, 80)) << "at the right-button press";
    // A linked copy carries the id of its master as its relate id; an area that leads its own
    // group has 0 there.
    EXPECT_EQ(Area(ids.back())->GetRelateId(), source) << "a linked copy";
}

// The clipboard refers to an area of the program it was copied in. Loading another program leaves
// that source behind, so both ways of pasting, the menu command and Ctrl+V, must leave the canvas
// as it is.
TEST_F(ContextActionTest, PastingNeedsTheProgramTheCopyWasMadeIn)
{
    const int source = Add(100, 100);
    controller->ContextMenuItem(source, CloneArea, "", Uuid(source));
    EXPECT_TRUE(controller->GetClipboardState().sourceInCurrentPlan);
    EXPECT_TRUE(controller->GetClipboardState().areaCopied);

    // The second program holds one area of its own, so the canvas is not empty after the load and
    // an unwanted paste would show as an additional id.
    Lumo::HArea area;
    area.lmprFile = red;
    area.scaleVertices = false;
    area.vertex.matrix = MainCanvasFixtures::Quad(10, 10, 50, 40);
    Lumo::HD3DProgram other;
    other.SetAreas({area});
    ASSERT_TRUE(other.Save(root + "/other.lmp"));
    controller->LoadProgram(root + "/other.lmp", "2", "other");
    // The baseline is taken after the load, because the load replaces the areas and the ids from
    // before it say nothing about the paste.
    const std::vector<int> loaded = OperableIds(*controller->mainCanvas);
    EXPECT_FALSE(controller->GetClipboardState().sourceInCurrentPlan);

    ClickAt(300, 300);
    controller->ContextMenuItem(-1, PasteArea, "shortcutKey", "");
    controller->HandleShortcutKey("Ctrl+V");
    EXPECT_EQ(OperableIds(*controller->mainCanvas), loaded);
}

// Pasting a linked copy over a member of its own group would replace an area with one showing the
// same master. Membership has to be judged through the master, since two copies are related to it
// and not to each other.
TEST_F(ContextActionTest, PastingOntoAnAreaOfTheSameLinkedGroupDoesNothing)
{
    const int master = Add(100, 100);
    const int copy = controller->CloneItem(master, 100, 0);
    const int second = controller->CloneItem(master, 200, 0);
    const std::vector<int> before = OperableIds(*controller->mainCanvas);

    controller->ContextMenuItem(-1, CloneArea, "", Uuid(master));
    controller->ContextMenuItem(-1, PasteArea, "", Uuid(copy));
    EXPECT_EQ(OperableIds(*controller->mainCanvas), before) << "onto its own linked copy";

    // The clipboard source is now a copy, not the master. Comparing the source's id with the
    // target's relate id would miss this pair, as both sides carry the master's id there.
    controller->ContextMenuItem(-1, CloneArea, "", Uuid(copy));
    controller->ContextMenuItem(-1, PasteArea, "", Uuid(second));
    EXPECT_EQ(OperableIds(*controller->mainCanvas), before) << "onto another copy of the same master";
    controller->ContextMenuItem(-1, PasteArea, "", Uuid(copy));
    EXPECT_EQ(OperableIds(*controller->mainCanvas), before) << "onto itself";
}

// The paste gives the new area the target's corners and removes the target, so the count stays at
// two. The target's size wins over the source's: 20 by 20 at (400, 300) gives 400..420 by
// 300..320, not the source's 40 by 30.
TEST_F(ContextActionTest, PastingOntoAnotherAreaTakesItsPlace)
{
    const int source = Add(100, 100);
    const int target = controller->AddItem(WriteFixtureResource("blue", QSize(20, 20), Qt::blue), POINTF{400, 300},
                                           true);
    controller->ContextMenuItem(-1, CloneArea, "", Uuid(source));
    controller->ContextMenuItem(-1, PasteArea, "", Uuid(target));
    const std::vector<int> ids = OperableIds(*controller->mainCanvas);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids.front(), source);
    EXPECT_EQ(Corners(*Area(ids.back())), Rectangle(400, 300, 420, 320)) << "on the target's corners";
    EXPECT_EQ(Area(ids.back())->GetRelateId(), source);
}

// Copying with several areas selected is not a copy of one of them: it must also drop what was
// copied before, or the next paste would bring back an older area the operator no longer expects.
TEST_F(ContextActionTest, CopyingSeveralSelectedAreasEmptiesTheClipboard)
{
    const int first = Add(100, 100);
    const int second = Add(300, 100);
    // Fills the clipboard first, so that the check after Ctrl+C shows it being emptied and not
    // merely never filled.
    controller->ContextMenuItem(first, CloneArea, "", Uuid(first));
    controller->mainCanvas->SelectArea(first, false, true);
    controller->mainCanvas->SelectArea(second, false, true);

    controller->HandleShortcutKey("Ctrl+C");
    EXPECT_FALSE(controller->GetClipboardState().areaCopied);
    // Id 0 clears the selection, so that the paste is aimed at the clicked point and not at a
    // selected area.
    controller->SelectItem(0, true);
    ClickAt(500, 300);
    controller->HandleShortcutKey("Ctrl+V");
    EXPECT_EQ(OperableIds(*controller->mainCanvas), (std::vector<int>{first, second}));

    // One selected area is copied, and pasted at the pointer with nothing selected.
    controller->SelectItem(second, true);
    controller->HandleShortcutKey("Ctrl+C");
    EXPECT_TRUE(controller->GetClipboardState().areaCopied);
    ClickAt(500, 300);
    controller->HandleShortcutKey("Ctrl+V");
    const std::vector<int> ids = OperableIds(*controller->mainCanvas);
    ASSERT_EQ(ids.size(), 3u);
    // The click at (500, 300) plus the 40 by 30 size of the copied area gives 540 and 330.
    EXPECT_EQ(Corners(*Area(ids.back())), Rectangle(500, 300, 540, 330));
}

// RemoveAreaStateSignal has two forms here. With a locked area present it comes once for each
// removed area with that area's id; with none it comes once with -1 for the whole canvas.
TEST_F(ContextActionTest, DeleteAllKeepsALockedAreaAndRemovesTheOthers)
{
    const int first = Add(100, 100);
    const int locked = Add(200, 100);
    const int third = Add(300, 100);
    Area(locked)->SetLocked(true);
    QSignalSpy removed(controller.get(), &HD3DManagement::RemoveAreaStateSignal);
    AnswerPrompt(1);
    controller->ContextMenuItem(0, DeleteAll, "", QString());
    EXPECT_EQ(UnitIds(*controller->mainCanvas), std::vector<int>{locked});
    ASSERT_EQ(removed.count(), 2) << "one by one";
    EXPECT_EQ(removed.at(0).at(0).toInt(), first);
    EXPECT_EQ(removed.at(1).at(0).toInt(), third);

    Area(locked)->SetLocked(false);
    // With the prompt switched off the command runs straight through. No answer is queued for it,
    // because a queued answer would find no message box and fail.
    controller->settings->promptForDeletion = false;
    controller->ContextMenuItem(0, DeleteAll, "", QString());
    EXPECT_TRUE(UnitIds(*controller->mainCanvas).empty());
    // The spy still holds the two signals of the first deletion, so the last entry is the one to
    // look at.
    EXPECT_EQ(removed.last().at(0).toInt(), -1) << "all at once without a locked area";
}

// The set of areas can change while the prompt waits. The command must work on what is still there
// when yes is pressed: the area that has gone must not be reported again, and the locked one must
// stay.
TEST_F(ContextActionTest, DeleteAllLeavesAnAreaWhoseFadeOutEndedDuringThePromptAlone)
{
    const int first = Add(100, 100);
    const int locked = Add(200, 100);
    const int fading = Add(300, 100);
    Area(locked)->SetLocked(true);
    // As the playout window does when a fade-out has ended.
    QObject::connect(controller.get(), &HD3DManagement::ImmediatelyDeleteSignal,
                     [this](int id) { controller->RemoveItem(id, 0, true); });
    controller->RemoveItem(fading, 1000, true);
    QSignalSpy removed(controller.get(), &HD3DManagement::RemoveAreaStateSignal);
    // Queued before the answer, so the fade-out ends while the prompt is still open and yes is
    // pressed afterwards. At most 99 frames are drawn, so a fade-out that never ends fails the
    // check below instead of hanging the test.
    QTimer::singleShot(0, [&] {
        constexpr qint64 step = 100'000'000;
        for (qint64 now = step; Area(fading) && now < 100 * step; now += step)
            controller->mainCanvas->UpdateFrame(now, false);
        EXPECT_EQ(Area(fading), nullptr) << "the fade-out ended while the prompt was open";
        // Drops the signals of the fading area's own removal, so that the count afterwards covers
        // DeleteAll alone.
        removed.clear();
    });
    AnswerPrompt(1);
    controller->ContextMenuItem(0, DeleteAll, "", QString());
    EXPECT_EQ(UnitIds(*controller->mainCanvas), std::vector<int>{locked});
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toInt(), first);
}

// Both deletion commands ask separately, so each one gets its own queued answer. The last part
// repeats the single deletion with yes, which shows that the earlier refusals came from the answer
// and not from a command that does nothing.
TEST_F(ContextActionTest, NoInThePromptDeletesNothing)
{
    const int first = Add(100, 100);
    const int second = Add(300, 100);
    AnswerPrompt(2);
    controller->ContextMenuItem(first, DeleteArea, "", QString());
    AnswerPrompt(2);
    controller->ContextMenuItem(0, DeleteAll, "", QString());
    EXPECT_EQ(UnitIds(*controller->mainCanvas), (std::vector<int>{first, second}));

    AnswerPrompt(1);
    controller->ContextMenuItem(first, DeleteArea, "", QString());
    EXPECT_EQ(UnitIds(*controller->mainCanvas), std::vector<int>{second});
}

// The lock is checked before the command is carried out: the refusal names the area it was aimed
// at, and the area's state stays at 0. Resetting the zoom changes the view and not the program, so
// it passes without a further refusal.
TEST_F(ContextActionTest, ALockedCanvasRefusesEveryCommandButResettingTheZoom)
{
    const int id = Add(100, 100);
    controller->mainCanvas->UpdateGlobalLock(true);
    // Moves the zoom first, so that the reset has something to undo.
    controller->ApplyZoomStep(2);
    QSignalSpy refused(controller.get(), &HD3DManagement::ProhibitSignal);
    controller->ContextMenuItem(id, KeepRatio, "", QString());
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.at(0).at(0).toInt(), id);
    EXPECT_EQ(Area(id)->KeepAspectRatio(), 0);

    controller->ContextMenuItem(0, ResetZoom, "", QString());
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(controller->GetZoomIndex(), 3);
    EXPECT_FLOAT_EQ(controller->GetZoomValue(), 0.25f);
}

// Alignment packs two choices into one number, with 1 and 2 for the horizontal and 4 and 8 for the
// vertical direction in these rows. The border uses the sign as its switch and the magnitude as
// its strength, so a command may change one part and must carry the other over.
TEST_F(ContextActionTest, AlignmentKeepsTheOtherDirectionAndTheBorderKeepsItsSwitch)
{
    const int id = Add(100, 100);
    struct Case
    {
        int command;
        int current;
        const char *extData;
        int expected;
    };
    // For the first row 1 | 8 is 9 and becomes 1 | 4, that is 5. For the border "-1" flips the
    // sign, 3 to -3 and back, while "7" replaces the magnitude under the present sign, so -3
    // becomes -7.
    const Case cases[] = {
        {AlignArea, 1 | 8, "5", 1 | 4},  // vertical choice: the horizontal bits stay
        {AlignArea, 1 | 8, "2", 2 | 8},  // horizontal choice: the vertical bits stay
        {ColourfulBorder, 3, "-1", -3},  // switched off, strength kept
        {ColourfulBorder, -3, "-1", 3},  // and on again
        {ColourfulBorder, -3, "7", -7},  // a new strength while off stays off
        {ColourfulBorder, 3, "7", 7},
    };
    for (const Case &c : cases) {
        // The setter puts the area into the row's starting state, so that a row does not depend on
        // what the row before it left.
        if (c.command == AlignArea)
            Area(id)->Alignment(c.current);
        else
            Area(id)->Dazzle(c.current);
        controller->ContextMenuItem(id, c.command, c.extData, QString());
        EXPECT_EQ(c.command == AlignArea ? Area(id)->Alignment() : Area(id)->Dazzle(), c.expected)
            << c.command << " from " << c.current << " with " << c.extData;
    }

    controller->ContextMenuItem(id, KeepRatio, "", QString());
    EXPECT_EQ(Area(id)->KeepAspectRatio(), 1);
    controller->ContextMenuItem(id, KeepRatio, "", QString());
    EXPECT_EQ(Area(id)->KeepAspectRatio(), 0);
    // Both commands are toggles. The second call runs on an area that is locked by then, so the
    // lock command must be accepted there, or the menu could not unlock an area.
    controller->ContextMenuItem(id, LockArea, "", QString());
    EXPECT_TRUE(Area(id)->GetLocked());
    controller->ContextMenuItem(id, LockArea, "", QString());
    EXPECT_FALSE(Area(id)->GetLocked());
}

// CopyProperties takes the group as its extra data: "1" brings the position, "2" the colour
// values. PasteProperties gets no group of its own and applies the one copied last.
TEST_F(ContextActionTest, PastedPropertiesAreOnlyThoseOfTheCopiedGroup)
{
    const int from = Add(100, 100);
    const int to = Add(300, 300);
    Lumo::IHAreaStateModel look = *Area(from)->GetState();
    look.luminance = 40;
    look.contrast = 20;
    Area(from)->SetColorAttr(look);
    // A copy by value, taken before any paste, because the area's own state is what the pastes
    // change.
    const Lumo::IHAreaStateModel before = *Area(to)->GetState();

    controller->ContextMenuItem(from, CopyProperties, "1", QString());
    EXPECT_TRUE(controller->GetClipboardState().propertiesCopied);
    controller->ContextMenuItem(to, PasteProperties, "", QString());
    // The target was added at (300, 300) and now has the source's corners, 100..140 by 100..130.
    EXPECT_EQ(Corners(*Area(to)), Rectangle(100, 100, 140, 130)) << "the basic group moves it";
    EXPECT_EQ(Area(to)->GetState()->luminance, before.luminance) << "the colour group stays";

    controller->ContextMenuItem(from, CopyProperties, "2", QString());
    controller->ContextMenuItem(to, PasteProperties, "", QString());
    EXPECT_EQ(Area(to)->GetState()->luminance, 40);
    EXPECT_EQ(Area(to)->GetState()->contrast, 20);
}

// The controller does not open the dialogs itself; it sends a serialized event for the main window
// to act on. Four commands give three events, because 12345 is no area on the canvas and there is
// no resource to locate.
TEST_F(ContextActionTest, EventsOfTheMenuReachTheMainWindow)
{
    const int id = Add(100, 100);
    QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);
    controller->ContextMenuItem(0, NewPlan, "", QString());
    controller->ContextMenuItem(id, LocateResource, "", QString());
    controller->ContextMenuItem(12345, LocateResource, "", QString());
    controller->ContextMenuItem(0, RequestSave, "", QString());
    ASSERT_EQ(events.count(), 3) << "no area, no event";
    EXPECT_EQ(events.at(0).at(0).toString(), Lumo::HNewPlanCreated().Serialize());
    EXPECT_EQ(events.at(1).at(0).toString(), Lumo::HResourceLocate(red).Serialize());
    // The path in the event is empty because this test has loaded no program that could supply
    // one.
    EXPECT_EQ(events.at(2).at(0).toString(), Lumo::HProgramSave("").Serialize()) << "the main window asks for a name";
}

TEST_F(ContextActionTest, BackToTheOriginScrollsBothBarsToZero)
{
    scrollArea.show();
    scrollArea.horizontalScrollBar()->setValue(120);
    scrollArea.verticalScrollBar()->setValue(80);
    // A scroll bar clamps a value to its range. This check shows that the canvas really was
    // scrolled, so that the zero afterwards is the slot's work.
    ASSERT_EQ(scrollArea.horizontalScrollBar()->value(), 120);
    controller->BackToOriginSlot();
    EXPECT_EQ(scrollArea.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(scrollArea.verticalScrollBar()->value(), 0);
}

// A shortcut is not aimed at a particular area, so its refusal carries 0 even though one is
// selected; a refused menu command carries the area's id.
TEST_F(ContextActionTest, ShortcutsOnALockedCanvasAreRefusedWithIdZero)
{
    const int id = Add(100, 100);
    controller->SelectItem(id, true);
    controller->mainCanvas->UpdateGlobalLock(true);
    QSignalSpy refused(controller.get(), &HD3DManagement::ProhibitSignal);
    // DeleteSignal is overloaded, so the spy has to name the variant with the list of ids. It is
    // set up before the locked attempts: the count of 1 at the end also shows that the refused Del
    // sent nothing.
    QSignalSpy deletions(controller.get(), qOverload<QStringList>(&HD3DManagement::DeleteSignal));
    controller->HandleShortcutKey("Del");
    controller->HandleShortcutKey("Space");
    ASSERT_EQ(refused.count(), 2);
    EXPECT_EQ(refused.at(0).at(0).toInt(), 0);
    EXPECT_EQ(refused.at(1).at(0).toInt(), 0);

    controller->mainCanvas->UpdateGlobalLock(false);
    QSignalSpy toggles(controller.get(), &HD3DManagement::BackSpaceSignal);
    controller->HandleShortcutKey("Del");
    controller->HandleShortcutKey("Space");
    ASSERT_EQ(deletions.count(), 1);
    EXPECT_EQ(deletions.at(0).at(0).toStringList(), QStringList{QString::number(id)});
    ASSERT_EQ(toggles.count(), 1);
    EXPECT_EQ(toggles.at(0).at(0).toInt(), id);

    controller->HandleShortcutKey("Ctrl++");
    EXPECT_EQ(controller->GetZoomIndex(), 16);
    controller->HandleShortcutKey("Ctrl+-");
    // F5 is no zoom key: the index stays at the 15 that Ctrl+- left, one below the 16 that Ctrl++
    // reached.
    controller->HandleShortcutKey("F5");
    EXPECT_EQ(controller->GetZoomIndex(), 15);
}

namespace {

// An area of the fixture plug-in whose edit is scripted: the result, and the new
// resource text when the edit changes it.
class EditFlowTest : public ContextActionTest
{
protected:
    // Shared: the resource's areas share one area's picture, as a still picture's do.
    QString Resource(int clipWidth, bool shared = false)
    {
        // The text stays on one line so that it can follow the result line in an edit script. With
        // a width of 500 and sharing on, the end reads
        // "clipRectW":500,"clipRectH":300,"shared":true; without sharing the second placeholder
        // becomes empty.
        return QString(R"({"id":"res-1","pluginPath":"libEngineFixtureImage.so","pluginType":"fixtureImage",)"
                       R"("data":{"resolutionWidth":40,"resolutionHeight":30,"clipRectW":%1,"clipRectH":300%2}})")
            .arg(clipWidth)
            .arg(shared ? R"(,"shared":true)" : "");
    }
    void Write(const QString &path, const QString &text)
    {
        // Opening with WriteOnly truncates, so an earlier script or resource is replaced
        // completely. The file is closed when the function returns, so the controller reads the
        // finished text. The ASSERT leaves this helper alone; the calling test goes on.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
};

} // namespace

// The result and the resource text decide together. Result 1 with a changed clip width asks for a
// reload, 1 with the same text for a refresh, and -1 for new library information; with no script
// the edit is handed to the main window.
TEST_F(EditFlowTest, TheEditsResultChoosesTheEvent)
{
    const QString lmpr = root + "/edited.lmpr";
    ASSERT_TRUE(QFile::copy(root + "/red.png", root + "/edited.png"));
    Write(lmpr, Resource(500));
    const int id = controller->AddItem(lmpr, POINTF{100, 100}, true);
    ASSERT_GT(id, 0);
    ASSERT_EQ(Area(id)->ResourceId(), "res-1");

    struct Case
    {
        const char *script; // null: no script, nothing to edit
        int newClipWidth;   // 0: the resource is not rewritten
        QString expected;
    };
    const Case cases[] = {
        {"1", 800, Lumo::HResourceReload("res-1", lmpr).Serialize()},
        {"1", 0, Lumo::HResourceRefresh("res-1", lmpr, QString()).Serialize()},
        {"-1", 0, Lumo::HResourceInfoRefresh("res-1").Serialize()},
        {nullptr, 0, Lumo::HResourceEdit("res-1", lmpr).Serialize()},
    };
    for (const Case &c : cases) {
        // The 800 row rewrites the resource, so each row starts again from 500. Removing the
        // script matters for the row without one, which would otherwise run the script of the row
        // before it.
        Write(lmpr, Resource(500));
        QFile::remove(root + "/edited.edit");
        // For the first row this writes "1", a line break and the text with width 800. A width of
        // 0 leaves the second part empty, which means the edit does not touch the resource.
        if (c.script)
            Write(root + "/edited.edit",
                  QString(c.script) + "\n" + (c.newClipWidth ? Resource(c.newClipWidth) : QString()));
        QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);
        controller->DoubleClickSlot(id);
        ASSERT_EQ(events.count(), 1) << (c.script ? c.script : "none");
        EXPECT_EQ(events.at(0).at(0).toString(), c.expected);
    }

    // A linked copy's double click edits its master's resource.
    const int copy = controller->CloneItem(id, 50, 0);
    Write(root + "/edited.edit", "-1\n");
    QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);
    controller->ContextMenuItem(copy, EditArea, "", QString());
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(events.at(0).at(0).toString(), Lumo::HResourceInfoRefresh("res-1").Serialize());
}

// A unit that saved its resource file on its own (a document converted again)
// has the main window's library show the file anew, once.
TEST_F(EditFlowTest, AUnitThatRewroteItsResourceHasTheLibraryShowIt)
{
    const QString lmpr = root + "/rewritten.lmpr";
    ASSERT_TRUE(QFile::copy(root + "/red.png", root + "/rewritten.png"));
    Write(lmpr, Resource(500));
    const int id = controller->AddItem(lmpr, POINTF{100, 100}, true);
    ASSERT_GT(id, 0);
    QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);
    emit Area(id)->ResourceFileRewrittenSignal("res-1");
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(events.at(0).at(0).toString(), Lumo::HResourceInfoRefresh("res-1").Serialize());
}

// Two things are kept apart here: the operator's wish, which GetCursorLocked reports, and the
// confinement in force, which CursorConfinement reports. The wish may be on while nothing is
// confined, because confinement also needs a started output.
TEST_F(ControllerDeputyTest, ConfinementCoversThePrimaryDesktopOnlyWithAnOutput)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    // The cursor's clip belongs to the desktop and not to the controller, so one left from before
    // the test has to be lifted first.
    ClipCursor(nullptr);
    EXPECT_TRUE(controller->GetCursorLocked()) << "on from the start";

    controller->ContextMenuItem(0, CursorConfinement, "", QString());
    EXPECT_FALSE(controller->GetCursorLocked());
    EXPECT_FALSE(LumoWin::CursorConfinement(nullptr));
    controller->ContextMenuItem(0, CursorConfinement, "", QString());
    EXPECT_TRUE(controller->GetCursorLocked());
    EXPECT_FALSE(LumoWin::CursorConfinement(nullptr)) << "no output, nothing to confine to";

    controller->deputies = {StartedOutput<Lumo::HD3DDeputyWindows>(10001).first};
    // The wish is already on, so the first call switches it off and the second on again; that
    // second switch happens with an output present and sets the clip.
    controller->ContextMenuItem(0, CursorConfinement, "", QString());
    controller->ContextMenuItem(0, CursorConfinement, "", QString());
    RECT rect{};
    ASSERT_TRUE(LumoWin::CursorConfinement(&rect));
    // The clip rectangle is in physical pixels while QScreen reports logical ones. For example,
    // 1920 by 1080 at a ratio of 1.5 gives 2880 by 1620.
    const QSize desktop = QGuiApplication::primaryScreen()->size() * QGuiApplication::primaryScreen()->devicePixelRatio();
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, desktop.width());
    EXPECT_EQ(rect.bottom, desktop.height());

    // Switching off must lift the clip itself, and this also leaves the cursor free for whatever
    // runs next.
    controller->ContextMenuItem(0, CursorConfinement, "", QString());
    EXPECT_FALSE(LumoWin::CursorConfinement(nullptr));
}

// A cut master stays on the canvas, flagged deleted, because its linked copy still needs it.
// Saving must skip it, which leaves the copies without their master in the file; on loading, the
// first of them takes the lead and the others are linked to it.
TEST_F(ContextActionTest, AMasterMovedByCutAndPasteIsNotSavedAndOnReloadItsFirstCopyLeads)
{
    const int master = Add(100, 100);
    const int copy = controller->CloneItem(master, 100, 0);
    controller->ContextMenuItem(master, CutArea, "", Uuid(master));
    ClickAt(300, 200);
    // Set up after the cut, so the change event looked for below has to come from the paste.
    QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);
    controller->ContextMenuItem(-1, PasteArea, "shortcutKey", "");
    ASSERT_TRUE(Area(master)->DeletedFlag()) << "kept for its linked copies";
    QStringList sent;
    for (const QList<QVariant> &event : qAsConst(events))
        sent << event.at(0).toString();
    EXPECT_TRUE(sent.contains(Lumo::HPlanInfoChanged().Serialize())) << "the main program learns of the change";

    const QString path = root + "/moved.lmp";
    ASSERT_TRUE(controller->SaveProgram(path));
    Lumo::HD3DProgram saved;
    ASSERT_TRUE(saved.Load(path));
    ASSERT_EQ(saved.GetAreas().size(), 2) << "the copy and the pasted area, not the cut master";
    EXPECT_EQ(saved.GetAreas().first().uniqUuid, Uuid(copy));

    controller->LoadProgram(path, "moved", "Moved");
    std::vector<IHD3DAreaUnitBase *> loaded;
    // Areas of the program shown before may still be fading out on the canvas; a delay state of 0
    // picks the loaded ones.
    for (IHD3DAreaUnitBase *unit : controller->mainCanvas->GetUnitItems()) {
        if (unit->DelayDeletedState() == 0)
            loaded.push_back(unit);
    }
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->GetRelateId(), 0) << "the first copy leads";
    // Areas are given ids when they are made, so the link is compared with the id the leading area
    // has now and not with one from before the save.
    EXPECT_EQ(loaded[1]->GetRelateId(), loaded[0]->GetId());
}

namespace {

// Closes the modal dialog that the next event loop shows, noting its title.
// Owned by the test: when no dialog comes, nothing runs it.
class NextDialogCloser
{
public:
    // The timer starts at once and fires in the next event loop that runs, so create the object
    // directly before the call that opens the dialog. The lambda holds this; the timer is a
    // member, so it cannot fire after the object has gone.
    NextDialogCloser()
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog) {
                ADD_FAILURE() << "an event loop ran without a dialog";
                return;
            }
            // The title is read before the close, since closing ends the edit and the dialog may
            // go with it.
            title = dialog->windowTitle();
            dialog->close();
        });
        timer.start(0);
    }

    QString title;

private:
    QTimer timer;
};

// Two programs: "a" with an area of the edited resource, "b" with one of the red one.
class HeldSwitchTest : public EditFlowTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the steps below use its directory and its red resource.
        // The edited resource is written before the program that refers to it.
        EditFlowTest::SetUp();
        lmpr = root + "/edited.lmpr";
        ASSERT_TRUE(QFile::copy(root + "/red.png", root + "/edited.png"));
        Write(lmpr, Resource(500));
        programA = WriteProgram("a", lmpr);
        programB = WriteProgram("b", red);
    }
    QString WriteProgram(const QString &name, const QString &resource)
    {
        Lumo::HArea area;
        area.lmprFile = resource;
        area.scaleVertices = false;
        area.vertex.matrix = MainCanvasFixtures::Quad(10, 10, 50, 40);
        Lumo::HD3DProgram program;
        program.SetAreas({area});
        const QString path = root + "/" + name + ".lmp";
        // EXPECT and not ASSERT: a googletest ASSERT returns without a value, which a function
        // returning a path cannot do.
        EXPECT_TRUE(program.Save(path));
        return path;
    }
    // The live area that shows the edited resource; null when none does.
    IHD3DAreaUnitBase *EditedArea()
    {
        // During a switch the outgoing area and its successor can both show the resource. The one
        // with a delay state above 0 is on its way out and is passed over.
        for (IHD3DAreaUnitBase *unit : controller->mainCanvas->GetUnitItems()) {
            if (unit->ResourceId() == "res-1" && unit->DelayDeletedState() == 0)
                return unit;
        }
        return nullptr;
    }

    QString lmpr;
    QString programA;
    QString programB;
};

} // namespace

// An area's alias starts as the resource's name. If it is still that name it follows a rename,
// while an alias the operator has typed stays; the name in the state changes for both areas.
TEST_F(EditFlowTest, AnEditThatRenamesTheResourceRenamesItsAreasButNotAnOperatorsAlias)
{
    const QString lmpr = root + "/edited.lmpr";
    ASSERT_TRUE(QFile::copy(root + "/red.png", root + "/edited.png"));
    const auto named = [this](const QString &name) {
        QString text = Resource(500);
        // Position 1 is directly behind the opening brace, so the result begins
        // {"name":"Lobby","id":"res-1" and stays valid JSON.
        return text.insert(1, QString(R"("name":"%1",)").arg(name));
    };
    // Answered -1 (a web page's edit: no reload follows) and 1 (a reload follows).
    for (const char *answer : {"-1", "1"}) {
        SCOPED_TRACE(answer);
        Write(lmpr, named("Lobby"));
        const int plain = controller->AddItem(lmpr, POINTF{100, 100}, true);
        const int aliased = controller->AddItem(lmpr, POINTF{300, 100}, true);
        ASSERT_GT(plain, 0);
        ASSERT_GT(aliased, 0);
        ASSERT_EQ(Area(plain)->GetAliasName(), "Lobby");
        Area(aliased)->SetAliasName("Entrance screen");
        Write(root + "/edited.edit", QString(answer) + "\n" + named("Lobby page"));

        controller->DoubleClickSlot(plain);

        EXPECT_EQ(Area(plain)->GetAliasName(), "Lobby page");
        EXPECT_EQ(Area(plain)->GetState()->aliasName, "Lobby page");
        EXPECT_EQ(Area(plain)->GetState()->name, "Lobby page");
        EXPECT_EQ(Area(aliased)->GetAliasName(), "Entrance screen") << "the operator's alias stays";
        EXPECT_EQ(Area(aliased)->GetState()->name, "Lobby page");
        // Both areas are removed so that the second answer starts from two new areas that take the
        // name "Lobby" again.
        controller->RemoveItem(plain, 0, false);
        controller->RemoveItem(aliased, 0, false);
    }
}

// Loading at once would remove the area whose edit is still running further up the call stack. The
// load is therefore held, and it has been carried out by the time EditResourceArea returns. The
// two rows differ in how the edit waits: in a modal dialog, or in an event loop with no dialog.
TEST_F(HeldSwitchTest, AProgramLoadAskedForDuringAnEditWaitsForItsEnd)
{
    struct Case
    {
        const char *how;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"dialog", [] { QApplication::activeModalWidget()->close(); }},
        {"wait", [] { qApp->findChild<QEventLoop *>("fixtureEditWait")->quit(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        controller->LoadProgram(programA, "a", "A");
        IHD3DAreaUnitBase *edited = EditedArea();
        ASSERT_NE(edited, nullptr);
        // The id is kept for the comparison because the area itself is gone after the switch.
        const int editedId = edited->GetId();
        Write(root + "/edited.edit", QString("1 %1\n").arg(c.how) + Resource(800));

        bool keptDuringEdit = false;
        // Runs inside the edit's event loop. The order matters: the load is requested and the
        // canvas checked first, and the edit is ended last.
        QTimer::singleShot(0, [&] {
            // A timed or automatic plan switch, as the playout window passes it on.
            controller->LoadProgram(programB, "b", "B");
            keptDuringEdit = EditedArea() && EditedArea()->GetId() == editedId;
            c.end();
        });
        EXPECT_EQ(controller->EditResourceArea("res-1"), 1);
        EXPECT_TRUE(keptDuringEdit) << "the edited area stays while its edit runs";
        EXPECT_EQ(controller->programPath, programB) << "the switch is carried out once the edit has ended";
        EXPECT_EQ(EditedArea(), nullptr);
        QFile file(lmpr);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()), Resource(800)) << "the edit committed";
    }
}

// Loading the same program twice leaves two areas of the resource on the canvas, one fading out
// and one staying. An edit given to the fading one would be lost with it.
TEST_F(HeldSwitchTest, AnEditGoesToTheAreaThatStaysNotToOneFadingOut)
{
    controller->LoadProgram(programA, "a", "A");
    const int fading = EditedArea()->GetId();
    controller->LoadProgram(programA, "a", "A");
    IHD3DAreaUnitBase *staying = EditedArea();
    ASSERT_NE(staying, nullptr);
    ASSERT_NE(staying->GetId(), fading);
    ASSERT_NE(Area(fading), nullptr) << "still fading out";
    Write(root + "/edited.edit", "-1 dialog\n");

    NextDialogCloser closer;
    EXPECT_EQ(controller->EditResourceArea("res-1"), -1);
    // The fixture's dialog carries the id of the area being edited in its title, which shows which
    // of the two was chosen.
    EXPECT_EQ(closer.title, QString("Edit area %1").arg(staying->GetId()));
}

// The playout window saves the current plan under the file of the plan the main
// program made current; with a switch held the canvas still shows the earlier one.
TEST_F(HeldSwitchTest, AProgramOfAHeldLoadIsNotOverwrittenByTheCanvasStillShown)
{
    controller->LoadProgram(programA, "a", "A");
    QFile bFile(programB);
    ASSERT_TRUE(bFile.open(QIODevice::ReadOnly));
    // The contents are read before the load is requested, as the reference for the comparison
    // after the edit.
    const QByteArray bBefore = bFile.readAll();
    bFile.close();
    Write(root + "/edited.edit", "-1 dialog\n");

    // Both start at the opposite of what is expected, so the test also fails if the timer's code
    // never runs.
    bool savedAsB = true;
    bool savedAsA = false;
    QTimer::singleShot(0, [&] {
        controller->LoadProgram(programB, "b", "B");
        savedAsB = controller->SaveProgram(programB);
        savedAsA = controller->SaveProgram(programA);
        QApplication::activeModalWidget()->close();
    });
    EXPECT_EQ(controller->EditResourceArea("res-1"), -1);
    EXPECT_FALSE(savedAsB) << "refused while the canvas shows A";
    EXPECT_TRUE(savedAsA) << "the program shown is still saved under its own file";
    ASSERT_TRUE(bFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(bFile.readAll(), bBefore);
    bFile.close();
    EXPECT_EQ(controller->programPath, programB);
    // Comes after the comparison because this save does write to the file. The same call was
    // refused during the edit: what decides is the program the canvas shows.
    EXPECT_TRUE(controller->SaveProgram(programB)) << "B's own areas, once it is shown";
}

TEST_F(HeldSwitchTest, OfSeveralLoadsAskedForDuringAnEditOnlyTheLastIsCarriedOut)
{
    // The last program has no areas, so a red area on the canvas could only come from B. The final
    // loop looks at the fading units too: had B been shown for a moment, its area could still be
    // there.
    Lumo::HD3DProgram empty;
    const QString programC = root + "/c.lmp";
    ASSERT_TRUE(empty.Save(programC));
    controller->LoadProgram(programA, "a", "A");
    Write(root + "/edited.edit", "-1 dialog\n");

    QTimer::singleShot(0, [&] {
        controller->LoadProgram(programB, "b", "B");
        controller->LoadProgram(programC, "c", "C");
        QApplication::activeModalWidget()->close();
    });
    EXPECT_EQ(controller->EditResourceArea("res-1"), -1);
    EXPECT_EQ(controller->programPath, programC);
    for (IHD3DAreaUnitBase *unit : controller->mainCanvas->GetUnitItems())
        EXPECT_NE(unit->GetLmprFile(), red) << "B's area was never made";
}

// A deleted master stays on the canvas for its linked copies; an edit on a copy
// is the master's.
TEST_F(EditFlowTest, AnEditOnACopyOfADeletedMasterIsTheMasters)
{
    const QString lmpr = root + "/edited.lmpr";
    ASSERT_TRUE(QFile::copy(root + "/red.png", root + "/edited.png"));
    Write(lmpr, Resource(500));
    const int master = controller->AddItem(lmpr, POINTF{100, 100}, true);
    ASSERT_GT(master, 0);
    const int copy = controller->CloneItem(master, 50, 0);
    ASSERT_GT(copy, 0);
    // With no fade time the removal takes effect at once. The master leaves the operable areas but
    // stays findable by its id, since the copy depends on it.
    controller->RemoveItem(master, 0, true);
    ASSERT_NE(Area(master), nullptr);
    ASSERT_TRUE(Area(master)->DeletedFlag()) << "kept for its linked copy";
    Write(root + "/edited.edit", "-1 dialog\n");

    NextDialogCloser closer;
    QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);
    controller->ContextMenuItem(copy, EditArea, "", QString());
    EXPECT_EQ(closer.title, QString("Edit area %1").arg(master));
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(events.at(0).at(0).toString(), Lumo::HResourceInfoRefresh("res-1").Serialize());
}

// A plan that shows a shared resource again, the same plan played again or
// another, makes its area a linked copy of the area shown before. That area stays
// for the copy, fading out first, then deleted, and goes on making the picture
// the copy shows: an edit of the resource is that area's, as before the switch.
TEST_F(HeldSwitchTest, AfterASwitchToAPlanShowingASharedResourceItsEditIsTheShownAreas)
{
    // Replaces the text written by the set-up with the shared form. Programs a and c both refer to
    // this file, so either can follow the other with a linked copy.
    Write(lmpr, Resource(500, true));
    const QString programC = WriteProgram("c", lmpr);
    // As the playout window does when a fade-out has ended.
    QObject::connect(controller.get(), &HD3DManagement::ImmediatelyDeleteSignal,
                     [this](int id) { controller->RemoveItem(id, 0, true); });
    // The time runs on through all rows, as the canvas should not be given frames that go back in
    // time.
    qint64 now = 0;
    auto endFadeOuts = [&] {
        auto fading = [&] {
            for (IHD3DAreaUnitBase *unit : controller->mainCanvas->GetUnitItems()) {
                if (unit->DelayDeletedState() > 0)
                    return true;
            }
            return false;
        };
        constexpr qint64 step = 100'000'000;
        // Each pass draws one frame. The limit of 100 turns a fade-out that never ends into a
        // failed check instead of an endless loop.
        for (int frame = 0; fading() && frame < 100; ++frame)
            controller->mainCanvas->UpdateFrame(now += step, false);
        ASSERT_FALSE(fading());
    };
    struct Case
    {
        const char *name;
        QString next;
        bool fadeOutEnded;
    };
    const Case cases[] = {
        {"the plan played again, its area fading out", programA, false},
        {"the plan played again, its area faded out", programA, true},
        {"another plan showing the resource, its area fading out", programC, false},
        {"another plan showing the resource, its area faded out", programC, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Program B does not show the resource. Ending its fade-outs clears the areas of the row
        // before, so that the next area starts unlinked and becomes the master of the one after
        // it.
        controller->LoadProgram(programB, "b", "B");
        ASSERT_NO_FATAL_FAILURE(endFadeOuts());
        controller->LoadProgram(programA, "a", "A");
        ASSERT_NE(EditedArea(), nullptr);
        const int shown = EditedArea()->GetId();
        controller->LoadProgram(c.next, "n", "N");
        if (c.fadeOutEnded) {
            ASSERT_NO_FATAL_FAILURE(endFadeOuts());
        }
        ASSERT_NE(EditedArea(), nullptr);
        ASSERT_EQ(EditedArea()->GetRelateId(), shown) << "a linked copy of the area shown before";
        // The former area is in one of two stages: still fading and not yet flagged, or faded out
        // and kept with the flag for the copy. The edit has to find it in both.
        ASSERT_EQ(Area(shown)->DeletedFlag(), c.fadeOutEnded);
        Write(lmpr, Resource(500, true));
        Write(root + "/edited.edit", "1 dialog\n" + Resource(800, true));

        NextDialogCloser closer;
        EXPECT_EQ(controller->EditResourceArea("res-1"), 1);
        EXPECT_EQ(closer.title.toStdString(), QString("Edit area %1").arg(shown).toStdString());
        QFile file(lmpr);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(), Resource(800, true).toStdString())
            << "the edit committed";
    }

    // Once the resource leaves the canvas, what still fades out is freed soon
    // and is not edited.
    Write(root + "/edited.edit", "1 dialog\n" + Resource(900, true));
    controller->LoadProgram(programB, "b", "B");
    NextDialogCloser closer;
    // Result 0 means there was nothing to edit. The script would answer 1, so an edit that ran by
    // mistake could not pass for this; the closer would then close its dialog instead of leaving
    // the test waiting.
    EXPECT_EQ(controller->EditResourceArea("res-1"), 0);
}

namespace {

// Commands still come while an edit dialog is open (the command socket, the
// playout window's queued slots). What takes the edited area off the canvas
// meanwhile must not free it under the edit.
class EditedAreaRemovalTest : public HeldSwitchTest
{
protected:
    void SetUp() override
    {
        HeldSwitchTest::SetUp();
        ControllerFixtures::RemoveAsThePlayoutWindowDoes(*controller);
        ControllerFixtures::FreeRemovedUnitsAtOnce(*controller);
    }

    // Advances the clock by one step for each frame. As the clock is a member, time keeps rising
    // through all the rows of a test.
    void Frame() { controller->mainCanvas->UpdateFrame(now += 100'000'000, false); }
    // Frames and the window's turns until no area fades out any more.
    bool FadeOutsEnded()
    {
        // Each failed poll draws one frame, which is what moves the fade-outs on. The list is held
        // in a local so that begin and end belong to the same container.
        return ControllerFixtures::WaitUntil([&] {
            const auto units = controller->mainCanvas->GetUnitItems();
            if (std::none_of(units.begin(), units.end(), [](IHD3DAreaUnitBase *u) { return u->DelayDeletedState() > 0; }))
                return true;
            Frame();
            return false;
        });
    }
    qint64 now = 0;
};

} // namespace

// The edit still runs on the area's object after a command has taken it off the canvas. The area
// must leave the canvas at once but live until the edit returns, and the edit must still be
// written to the resource.
TEST_F(EditedAreaRemovalTest, AnAreaTakenOffTheCanvasDuringItsEditIsFreedOnlyAfterTheEdit)
{
    const QString programC = WriteProgram("c", lmpr);
    struct Case
    {
        const char *name;
        bool shared;
        // From program A on the canvas to the edited area's state before the edit.
        std::function<void()> before;
        // The command that comes during the edit.
        std::function<void(int edited)> during;
    };
    // The drop at (20, 20) hits the programs' area, which covers 10..50 by 10..40. In the third
    // row it hits the copy; with the copy gone, the master kept for it has no more reason to stay,
    // although its edit is running.
    const Case cases[] = {
        {"a resource dropped onto it", false, [] {}, [&](int) { Drop(*controller, red, QPoint(20, 20)); }},
        {"deleted", false, [] {}, [&](int edited) { controller->RemoveItem(edited, 0, true); }},
        {"after a switch to a plan showing it again, a resource dropped onto its copy", true,
         [&] {
             controller->LoadProgram(programC, "c", "C");
             ASSERT_TRUE(FadeOutsEnded());
         },
         [&](int) { Drop(*controller, red, QPoint(20, 20)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Write(lmpr, Resource(500, c.shared));
        controller->LoadProgram(programB, "b", "B");
        controller->LoadProgram(programA, "a", "A");
        ASSERT_TRUE(FadeOutsEnded());
        IHD3DAreaUnitBase *shown = EditedArea();
        ASSERT_NE(shown, nullptr);
        const int edited = shown->GetId();
        ASSERT_NO_FATAL_FAILURE(c.before());
        // The flag is taken while the area is still there, and it outlives the area, so it can be
        // read after the area has been freed.
        const auto editedFreed = FreedFlag(shown);
        // An area removed in the same frame: once it is freed, so would be the edited one.
        const int other = Add(300, 300);
        ASSERT_GT(other, 0);
        const auto otherFreed = FreedFlag(Area(other));
        Write(root + "/edited.edit", "1 dialog\n" + Resource(800, c.shared));

        // The starting values are the failing ones, so a timer that never runs cannot pass the
        // checks below.
        bool tookOff = false;
        bool otherWasFreed = false;
        bool freedDuringEdit = true;
        int offCanvasPlayState = -1;
        QTimer::singleShot(0, [&] {
            c.during(edited);
            tookOff = ControllerFixtures::WaitUntil([&] {
                if (!OnCanvas(*controller, edited))
                    return true;
                Frame();
                return false;
            });
            // Removed only after the edited area has left the canvas. Once this one is freed,
            // enough has run to free the edited one too, so finding that one alive means it is
            // being held and not merely late.
            controller->RemoveItem(other, 0, true);
            Frame();
            otherWasFreed = TestPatience::Eventually([&] { return otherFreed->load(); });
            offCanvasPlayState = shown->PlayState();
            freedDuringEdit = *editedFreed;
            QApplication::activeModalWidget()->close();
        });
        EXPECT_EQ(controller->EditResourceArea("res-1"), 1);
        EXPECT_TRUE(tookOff);
        EXPECT_TRUE(otherWasFreed);
        EXPECT_FALSE(freedDuringEdit);
        EXPECT_EQ(offCanvasPlayState, 1) << "off the canvas the area shows and sounds nothing";
        QFile file(lmpr);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()), Resource(800, c.shared)) << "the edit committed";

        // One more frame after the edit gives the canvas the occasion to let go of the area it was
        // holding.
        Frame();
        EXPECT_TRUE(TestPatience::Eventually([&] { return editedFreed->load(); })) << "freed once its edit ended";
    }
}

// The panel's fields and the menu's commands change the program exactly when
// they change what a save writes of the canvas.
TEST_F(ContextActionTest, PanelAndMenuEditsChangeTheProgramWhenTheyChangeWhatASaveWrites)
{
    struct Case
    {
        const char *name;
        std::function<void(HD3DManagement &, int id)> edit;
        bool changed;
    };
    // Wraps a change to the state in the call the panel makes: the new state, and the unchanged
    // one to restore. The function is captured by value, since the parameter is gone when the
    // returned lambda runs.
    const auto panel = [](std::function<void(Lumo::IHAreaStateModel &)> typed) {
        return [typed](HD3DManagement &engine, int id) {
            Lumo::IHAreaStateModel state = *engine.GetMainCanvas()->GetUnitItem(id)->GetState();
            Lumo::IHAreaStateModel restore = state;
            typed(state);
            engine.UpdateAreaStateSlot(id, &state, &restore);
        };
    };
    const auto menu = [](int command, const char *extData) {
        return [command, extData](HD3DManagement &engine, int id) { engine.ContextMenuItem(id, command, extData); };
    };
    // The two rows expecting no change send the values the area already has, so a save would write
    // the same text. Marking the program as modified for these would ask the operator to save
    // nothing new.
    const Case cases[] = {
        {"the panel's x", panel([](Lumo::IHAreaStateModel &s) { s.offsetX += 20; }), true},
        {"the panel's rotation",
         panel([](Lumo::IHAreaStateModel &s) {
             s.angle = 45.0f;
             s.geometryFrozen = true;
         }),
         true},
        {"the panel's opacity", panel([](Lumo::IHAreaStateModel &s) { s.alpha = 30; }), true},
        {"the panel sending what the area has", panel([](Lumo::IHAreaStateModel &) {}), false},
        {"the menu's alignment", menu(AlignArea, "2"), true},
        {"the menu's layer step", menu(LayerUp, ""), true},
        {"the menu's reset of the rotation of an upright area", menu(ResetRotation, ""), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int id = Add(100, 100);
        // The layer step needs a second area to move past; alone on the canvas, an area has no
        // order to change.
        ASSERT_GT(Add(300, 100), 0);
        // Cleared after both areas are added, and the spy is set up after that too, so what is
        // seen belongs to the edit under test.
        controller->modified = false;
        QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);
        c.edit(*controller, id);
        EXPECT_EQ(controller->modified.load(), c.changed);
        EXPECT_EQ(events.count(), c.changed ? 1 : 0);
        // EXPECT lets the test go on after a wrong count, so the list is checked before its first
        // entry is read.
        if (c.changed && !events.isEmpty()) {
            EXPECT_EQ(events.at(0).at(0).toString(), Lumo::HPlanInfoChanged().Serialize());
        }
        // The id -1 stands for all areas, so the next row begins on an empty canvas.
        controller->RemoveItem(-1, 0, false);
    }
}
