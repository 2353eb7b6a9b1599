/*
 * Exercises editing in the screen management dialog: ports, sub-screens and screens are added,
 * bound, split, renamed, moved and deleted. A test usually writes a project file, lets the dialog
 * load it, edits through widgets or the dialog's own methods, and then looks at the units on the
 * mapping and layout canvases, the list rows, the recorded messages or the file saved by OK. The
 * add and split dialogs are replaced by functions the test supplies. List rows arrive through
 * posted events, so tests that use them deliver those events first.
 */
#include "ChineseCatalogues.h"
#include "HD3DMainScrollArea.h"
#include "HLogger.h"
#include "HScreenAddDialog.h"
#include "HScreenItemWidget.h"
#include "HScreenSplitWidget.h"
#include "MainCanvasFixtures.h"
#include "QtPrinters.h"
#include "RenderWindowFixtures.h"
#include "ScreenManageDialogFixtures.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "TodaysLog.h"

#include <D3D11TestHooks.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

using Lumo::HSimulativeArea;
using Lumo::HSimulativeScreen;
using Lumo::HSimulativeSubScreen;

namespace {

// The probe with the add and split dialogs run by the test instead of modally.
class EditDialog : public ScreenDialogProbe
{
public:
    using ScreenDialogProbe::ScreenDialogProbe;

    // Fills the add or split dialog; the result stands for its run.
    std::function<int()> addRun = [] { return 0; };
    // Both functions return 0 by default, which counts as cancelled. A test can therefore call
    // AddDisplayPort without setting addRun, just to have the add dialog's table filled again.
    std::function<int()> splitRun = [] { return 0; };

protected:
    // Called in the middle of AddDisplayPort, after the table and the proposed name have been
    // filled in and before the result is used, so a test's function can both read and change the
    // dialog.
    int RunAddDialog() override { return addRun(); }
    int RunSplitDialog() override { return splitRun(); }
};

// Builds a port whose top edge lies at y = 0 and whose corners and pixel size agree. A device name
// of "Cancel the binding" makes it a port without a display.
HSimulativeScreen Port(const QString &name, const QString &device, float left, float width, float height)
{
    HSimulativeScreen port;
    port.name = name;
    port.deviceName = device;
    port.vertex = Quad(left, 0, left + width, height);
    port.width = int(width);
    port.height = int(height);
    return port;
}

// A file that cannot be opened gives an empty array, which differs from the 16-byte hash of an
// empty file.
QByteArray FileMd5(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5)
                                          : QByteArray();
}

// The cast is unchecked, so the unit's state must really be an HSimulativeStateModel. The result
// refers to the unit's own state: writing through it changes the unit.
HSimulativeStateModel &StateOf(Lumo::IHD3DAreaUnitBase *unit)
{
    return *static_cast<HSimulativeStateModel *>(unit->GetState());
}

class ScreenManageEditsTest : public ScreenDialogTest
{
protected:
    // Discovered as "Main Port1" (1920 x 1080) and "Port2" (1280 x 1024).
    void SetUp() override
    {
        // In the combo box and in the add dialog's table, index 0 stands for no display; the
        // displays listed here follow as 1 and 2. The row numbers in the tests below count that
        // way.
        Prepare({{"\\\\.\\DISPLAY1", QRect(0, 0, 1920, 1080), true},
                 {"\\\\.\\DISPLAY2", QRect(1920, 0, 1280, 1024), false}},
                "screen-edits-");
    }

    // The file name is fixed within the test's folder, so a second call replaces the first
    // project, which lets looping tests start each case afresh. A failed save is reported with
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    QString Write(const Lumo::HD3DProject &project)
    {
        const QString file = folder + "/project.lmpp";
        EXPECT_TRUE(project.Save(file));
        return file;
    }

    // The port "Side" on the second display with its sub-screen "Top" at `top`.
    QString WriteSideWithTop(const Lumo::HXMFLOAT4X4 &top)
    {
        HSimulativeScreen side = Port("Side", "\\\\.\\DISPLAY2", 0, 1280, 1024);
        HSimulativeSubScreen sub;
        sub.name = "Top";
        sub.vertex = top;
        side.subScreens = {sub};
        Lumo::HD3DProject project;
        project.screens = {side};
        return Write(project);
    }

    // The add dialog run on `row` with `name`, accepted.
    static std::function<int()> Choose(EditDialog &dialog, int row, const QString &name)
    {
        // The function runs after Choose has returned, so row and name are captured by value. The
        // dialog is held by reference and has to outlive it.
        return [&dialog, row, name] {
            dialog.screenAddDialog_->selectedRow = row;
            dialog.screenAddDialog_->GetNameEdit()->setText(name);
            return 1;
        };
    }

    // The port "P" on the first display and the screen "Hall" on both canvases.
    QString WritePortAndHall()
    {
        Lumo::HD3DProject project;
        project.screens = {Port("P", "\\\\.\\DISPLAY1", 0, 1920, 1080)};
        HSimulativeArea hall;
        hall.name = "Hall";
        hall.vertex = Quad(100, 100, 500, 400);
        hall.visible = true;
        // The same area goes into both lists, one per canvas, so the screen starts at (100, 100)
        // with a size of 400 x 300 on each.
        project.mappingAreas = {hall};
        project.areas = {hall};
        return Write(project);
    }

    // Shown and active, with the queued list rows in, so that clicks and keys
    // sent to its window reach its widgets.
    static void ShowActive(EditDialog &dialog)
    {
        QCoreApplication::sendPostedEvents();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // A failed ASSERT in a helper returns from the helper only; the calling test carries on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs));
    }

    // A left click at `at` of the widget (its middle by default), sent to the dialog's window.
    static void ClickOn(EditDialog &dialog, QWidget *widget, QPoint at = QPoint(-1, -1))
    {
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        // A negative x marks the default argument and selects the middle of the widget.
        const QPoint local = at.x() < 0 ? widget->rect().center() : at;
        // The event goes to the window at the mapped position, and Qt decides which widget lies
        // there. Focus changes and covering widgets therefore behave as they do for a user.
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(&dialog, local));
    }

    // Row 0 is the head of the list, so the first port or screen is row 1. The row has to be
    // within the visible part of the list, since nothing is scrolled here.
    static void ClickRow(EditDialog &dialog, const char *list, int row)
    {
        auto *rows = dialog.findChild<QListWidget *>(list);
        ClickOn(dialog, rows->viewport(), rows->visualItemRect(rows->item(row)).center());
    }

    // Types over what the box holds and leaves it with Tab.
    static void TypeInto(EditDialog &dialog, const char *box, const QString &text)
    {
        ClickOn(dialog, dialog.findChild<QWidget *>(box));
        // Select all first, so that the typed characters replace the old content instead of being
        // inserted into it.
        QTest::keyClick(dialog.windowHandle(), Qt::Key_A, Qt::ControlModifier);
        for (QChar c : text)
            QTest::keyClick(dialog.windowHandle(), c.toLatin1());
        // Leaving the field ends the edit; until then the typed text may not have been applied.
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Tab);
    }

    // For handlers that ignore changes while their widget lacks the focus, as the end of the fold
    // test shows. The dialog has to be shown and active, or setFocus would not take effect at
    // once.
    static void Focus(EditDialog &dialog, QWidget *widget)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        widget->setFocus();
        ASSERT_TRUE(widget->hasFocus());
    }
};

} // namespace

TEST_F(ScreenManageEditsTest, BindingMarksTheDisplayAndUnbindingKeepsThePortsSize)
{
    EditDialog dialog(QString(), configFile);
    HD3DDScreenManagement &mapping = *dialog.mappingManagement_;
    ASSERT_EQ(mapping.portList_.size(), 2);
    QTableWidget *table = dialog.screenAddDialog_->GetTableWidget();

    // Row 0 is the entry without a display, so the port is created unbound.
    dialog.addRun = Choose(dialog, 0, "Spare");
    dialog.AddDisplayPort();
    ASSERT_EQ(mapping.GetScreenUnits().size(), 1u);
    Lumo::HSimulativeScreenUnit *spare = mapping.GetScreenUnits()[0];
    EXPECT_EQ(spare->GetDeviceName(), "Cancel the binding");
    EXPECT_EQ(StateOf(spare).name, "Spare");

    // BindSelectedPort works on the unit selected on the mapping canvas, hence the selection
    // first.
    mapping.SelectUnit(spare->GetId(), true);
    dialog.BindSelectedPort(2);
    EXPECT_EQ(spare->GetDeviceName(), "\\\\.\\DISPLAY2");
    // Binding gives the port the size of its display.
    EXPECT_EQ(std::make_pair(spare->GetWidth(), spare->GetHeight()), std::make_pair(1280, 1024));
    auto *combo = dialog.findChild<QComboBox *>("comboBox_Display");
    EXPECT_EQ(combo->itemText(2), "Port2,1280*1024-Bind");
    EXPECT_EQ(combo->itemText(1), "Main Port1,1920*1080");

    // The display the port holds is refused in the add dialog: nothing is made.
    QString status;
    // The status is read inside the run because AddDisplayPort refreshes the table just before it,
    // so this is what a user would see in the open dialog.
    dialog.addRun = [&] {
        status = table->item(2, 3)->text();
        return Choose(dialog, 2, "Second")();
    };
    dialog.AddDisplayPort();
    EXPECT_EQ(status, "Bind");
    EXPECT_EQ(dialog.messages, QStringList{"The display port is already bound"});
    EXPECT_EQ(mapping.GetScreenUnits().size(), 1u);
    // The port already holds display 2, and choosing it again is refused with a second message.
    dialog.BindSelectedPort(2);
    EXPECT_EQ(dialog.messages.size(), 2) << "also through the combo box";

    // Index 0 releases the display: the "-Bind" suffix goes from its entry, but the port keeps the
    // 1280 x 1024 it took over.
    dialog.BindSelectedPort(0);
    EXPECT_EQ(spare->GetDeviceName(), "Cancel the binding");
    EXPECT_EQ(combo->itemText(2), "Port2,1280*1024");
    EXPECT_EQ(std::make_pair(spare->GetWidth(), spare->GetHeight()), std::make_pair(1280, 1024));

    // A bound port made for table row 1 starts at x = 1920; two ports are the most.
    dialog.addRun = Choose(dialog, 1, "Front");
    dialog.AddDisplayPort();
    ASSERT_EQ(mapping.GetScreenUnits().size(), 2u);
    Lumo::HSimulativeScreenUnit *front = mapping.GetScreenUnits()[1];
    EXPECT_EQ(front->GetDeviceName(), "\\\\.\\DISPLAY1");
    EXPECT_EQ(front->GetOrgVertex().m[0][0], 1920.0f);
    // Two ports exist now, one unbound and one bound, and both count towards the limit.
    dialog.AddDisplayPort();
    EXPECT_TRUE(dialog.messages.last().startsWith("The maximum number of display ports that can be created is 2."));
}

TEST_F(ScreenManageEditsTest, ARowOfADisplayGoneSinceTheTableWasFilledBindsNothingElse)
{
    EditDialog dialog(QString(), configFile);
    HD3DDScreenManagement &mapping = *dialog.mappingManagement_;
    // A reload listed the displays again without the first; the add dialog's
    // table still shows both.
    mapping.portList_.removeFirst();

    // DISPLAY2 has moved up to the place of the removed display. Binding by position would give it
    // to table row 1, so the chosen row has to be matched by the display itself: row 1 finds
    // nothing and row 2 still finds DISPLAY2.
    dialog.addRun = Choose(dialog, 1, "Front");
    dialog.AddDisplayPort();
    EXPECT_TRUE(mapping.GetScreenUnits().empty()) << "its display is gone";

    dialog.addRun = Choose(dialog, 2, "Side");
    dialog.AddDisplayPort();
    ASSERT_EQ(mapping.GetScreenUnits().size(), 1u);
    EXPECT_EQ(mapping.GetScreenUnits()[0]->GetDeviceName(), "\\\\.\\DISPLAY2");
}

TEST_F(ScreenManageEditsTest, AHiddenPortsPanelShowsItsGeometryWithoutEditingIt)
{
    Lumo::HD3DProject project;
    project.screens = {Port("Left", "\\\\.\\DISPLAY1", 0, 1920, 1080), Port("Right", "\\\\.\\DISPLAY2", 1920, 1280, 1024)};
    EditDialog dialog(Write(project), configFile);
    const auto ports = dialog.mappingManagement_->GetScreenUnits();
    ASSERT_EQ(ports.size(), 2u);
    // The port is hidden directly on the canvas, so the panel has to learn of it from the unit
    // when it shows the port.
    dialog.mappingManagement_->mainControlWindow_->SetScreenHidden(ports[0]->GetId(), true);
    const QList<QSpinBox *> boxes = {
        dialog.findChild<QSpinBox *>("spinBoxOffsetX"),  dialog.findChild<QSpinBox *>("spinBoxOffsetY"),
        dialog.findChild<QSpinBox *>("spinBoxWidth"),    dialog.findChild<QSpinBox *>("spinBoxHeight"),
        dialog.findChild<QSpinBox *>("spinBox_Rotate"),  dialog.findChild<QSpinBox *>("spinBoxFoldUnitHeight"),
        dialog.findChild<QSpinBox *>("spinBoxFoldUnitWidth")};
    const QList<QCheckBox *> checks = {dialog.findChild<QCheckBox *>("checkBoxHideName"),
                                       dialog.findChild<QCheckBox *>("checkBoxDotbydot"),
                                       dialog.findChild<QCheckBox *>("checkBoxFold")};
    // The hidden port comes first. The second round then also proves that the panel unlocks its
    // fields again for a port that is shown.
    for (Lumo::HSimulativeScreenUnit *port : ports) {
        const bool hidden = port == ports[0];
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        dialog.ShowItemProperties(port->GetId(), &StateOf(port));
        for (QSpinBox *box : boxes)
            EXPECT_EQ(box->isReadOnly(), hidden) << box->objectName().toStdString();
        for (QCheckBox *check : checks)
            EXPECT_EQ(check->isEnabled(), !hidden) << check->objectName().toStdString();
    }
}

TEST_F(ScreenManageEditsTest, NewPortsAreProposedTheFirstFreeDisplayNumber)
{
    EditDialog dialog(QString(), configFile);
    QString proposed;
    // Returning 0 cancels the run, so the proposed name is read without a port being created and
    // "Display0" stays free.
    dialog.addRun = [&] {
        proposed = dialog.screenAddDialog_->GetNameEdit()->text();
        return 0;
    };
    dialog.AddDisplayPort();
    EXPECT_EQ(proposed, "Display0");
    dialog.addRun = Choose(dialog, 0, "Display0");
    dialog.AddDisplayPort();
    // The proposal has moved on to "Display1", but the run enters the used name anyway to show
    // that a typed duplicate is refused.
    dialog.addRun = [&] {
        proposed = dialog.screenAddDialog_->GetNameEdit()->text();
        return Choose(dialog, 0, "Display0")();
    };
    dialog.AddDisplayPort();
    EXPECT_EQ(proposed, "Display1");
    EXPECT_EQ(dialog.messages, QStringList{"The name already exists."});
}

TEST_F(ScreenManageEditsTest, FoldEditsFollowTheRulesAndRefuseADivisorOfZero)
{
    Lumo::HD3DProject project;
    project.screens = {Port("Tall", "\\\\.\\DISPLAY1", 0, 1920, 2160)};
    EditDialog dialog(Write(project), configFile);
    Lumo::HSimulativeScreenUnit *port = dialog.mappingManagement_->GetScreenUnits().at(0);
    std::vector<HSimulativeStateModel> sent;
    // The handler writes the sent state into the unit and keeps a copy of it, so the next case
    // starts from what the last edit produced.
    QObject::connect(&dialog, &HScreenManageDialog::UpdateAreaStateSignal,
                     [&](int, Lumo::IHAreaStateModel *state) { sent.push_back(StateOf(port) = *static_cast<HSimulativeStateModel *>(state)); });
    auto *fold = dialog.findChild<QCheckBox *>("checkBoxFold");

    struct Case {
        const char *name;
        int realHeight, unitHeight;
        bool foldOn;
        bool sends;
        int width, height;
    };
    // With fold on, 2160 / 720 = 3 strips are laid side by side, which gives 1920 * 3 = 5760 by
    // 720. With fold off the size returns to 1920 x 2160. In the last case the unit height is 0,
    // so the edit must be dropped before any division.
    const Case cases[] = {
        {"fold on", 2160, 720, true, true, 5760, 720},
        {"fold off", 2160, 720, false, true, 1920, 2160},
        {"no height to divide", 0, 0, true, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HSimulativeStateModel state = StateOf(port);
        state.selected = true;
        state.pixelWidth = 1920;
        state.pixelHeight = c.realHeight;
        state.foldUnitHeight = c.unitHeight;
        state.foldUnitWidth = 1920;
        // The state and the check box both start opposite to the wanted value, so that the single
        // click below leads to it.
        state.fold = !c.foldOn;
        state.dotByDot = false;
        // The panel starts from another item, so that it shows this one anew.
        dialog.currentState_->areaId = -5;
        *dialog.currentState_ = state;
        {
            // Signals are blocked while the box is prepared, so this change cannot be taken for an
            // edit.
            const QSignalBlocker quiet(fold);
            fold->setChecked(!c.foldOn);
        }
        sent.clear();
        Focus(dialog, fold);
        fold->click();
        if (!c.sends) {
            EXPECT_TRUE(sent.empty());
            // A refused edit also has to undo the tick the click made, or the box would contradict
            // the unit.
            EXPECT_EQ(fold->isChecked(), !c.foldOn) << "back to the unit's value";
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(std::make_pair(sent[0].width, sent[0].height), std::make_pair(c.width, c.height));
        EXPECT_EQ(sent[0].fold, c.foldOn);
        if (c.foldOn) {
            // The case began with dotByDot false, so turning the fold on is what set it.
            EXPECT_TRUE(sent[0].dotByDot);
        }
    }

    // A change the program makes, without the focus, is no edit.
    auto *unitWidth = dialog.findChild<QSpinBox *>("spinBoxFoldUnitWidth");
    dialog.findChild<QLineEdit *>("lineEditName")->setFocus();
    sent.clear();
    // setValue emits nothing when the value stays the same. Picking a number that differs from the
    // present one guarantees a change signal, so the empty list really shows that it was ignored.
    unitWidth->setValue(unitWidth->value() == 960 ? 1000 : 960);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ScreenManageEditsTest, RemovingAPortRemovesItsSubScreenRowsAndFreesItsDisplay)
{
    EditDialog dialog(WriteSideWithTop(Quad(0, 0, 1280, 512)), configFile);
    // Delivers the queued insertions of the list rows; before this the count below would not be
    // reached.
    QCoreApplication::sendPostedEvents();
    auto *ports = dialog.findChild<QListWidget *>("listWidget");
    ASSERT_EQ(ports->count(), 3) << "head, port, sub-screen";
    QTableWidget *table = dialog.screenAddDialog_->GetTableWidget();
    // The run is cancelled by the default addRun. The call serves to fill the table, which should
    // now show the display as taken.
    dialog.AddDisplayPort();
    ASSERT_EQ(table->item(2, 3)->text(), "Bind");

    // Removed while it is the current unit, as after a click on its row: the
    // canvas then reports no current unit and the panel empties.
    dialog.show();
    // The list's signal is emitted by hand in place of a mouse click, which makes the port current
    // on the canvas.
    emit ports->itemClicked(ports->item(1));
    Lumo::HSimulativeScreenUnit *port = dialog.mappingManagement_->GetScreenUnits().at(0);
    ASSERT_EQ(dialog.mappingManagement_->mainControlWindow_->GetCurrentUnit(), port);
    auto *geometry = dialog.findChild<QWidget *>("widget_3");
    ASSERT_TRUE(geometry->isVisible());
    dialog.RemoveScreenItem(port->GetId());
    EXPECT_FALSE(geometry->isVisible());
    EXPECT_EQ(ports->count(), 1);
    // The table is read without another AddDisplayPort in between, so removing the port has to
    // update the status itself.
    EXPECT_EQ(table->item(2, 3)->text(), "no bind");
    EXPECT_TRUE(dialog.mappingManagement_->GetSubScreenUnits().empty());
}

TEST_F(ScreenManageEditsTest, ASubScreensDeleteButtonRemovesItAndLeavesItsPort)
{
    EditDialog dialog(WriteSideWithTop(Quad(0, 0, 1280, 512)), configFile);
    QCoreApplication::sendPostedEvents();
    auto *rows = dialog.findChild<QListWidget *>("listWidget");
    ASSERT_EQ(rows->count(), 3) << "head, port, sub-screen";

    // Rows 0 and 1 are the head and the port, so this is the sub-screen's button. One row goes, in
    // contrast to deleting a port, which takes its sub-screens along.
    static_cast<HScreenItemWidget *>(rows->itemWidget(rows->item(2)))->GetDeleteButton()->click();
    EXPECT_EQ(rows->count(), 2);
    EXPECT_TRUE(dialog.mappingManagement_->GetSubScreenUnits().empty());
    EXPECT_EQ(dialog.mappingManagement_->GetScreenUnits().size(), 1u);
}

TEST_F(ScreenManageEditsTest, PressingASubScreenRowLeavesThePortCurrentBeforeWhereItWas)
{
    // The sub-screen lies inside the port at another position, so the two cannot be mistaken for
    // each other by their coordinates.
    EditDialog dialog(WriteSideWithTop(Quad(300, 200, 940, 456)), configFile);
    QCoreApplication::sendPostedEvents();
    dialog.show();
    auto *rows = dialog.findChild<QListWidget *>("listWidget");
    ASSERT_EQ(rows->count(), 3) << "head, port, sub-screen";
    Lumo::HSimulativeScreenUnit *port = dialog.mappingManagement_->GetScreenUnits().at(0);
    const DirectX::XMFLOAT4X4 before = port->GetVertex();

    emit rows->itemPressed(rows->item(1));
    ASSERT_EQ(dialog.mappingManagement_->mainControlWindow_->GetCurrentUnit(), port);
    emit rows->itemPressed(rows->item(2));
    // The port starts at x = 0. If the value 50 still reached it after the sub-screen's row was
    // pressed, its corners would move and the loop below would notice.
    dialog.findChild<QSpinBox *>("spinBoxOffsetX")->setValue(50);

    const DirectX::XMFLOAT4X4 after = port->GetVertex();
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_EQ(after.m[corner][0], before.m[corner][0]) << corner;
        EXPECT_EQ(after.m[corner][1], before.m[corner][1]) << corner;
    }
}

// A split that would pass the maximum number of screens makes none of its cells
// and says why; one that fits is made whole.
TEST_F(ScreenManageEditsTest, PresetsAndTheCustomSplitCutTheSelectedPortIntoScreens)
{
    // left is the x of the port to be split, present the number of screens already there and room
    // the maximum count. corners lists the top left corners expected of the new screens; an empty
    // list means the split is refused.
    struct Case {
        const char *name;
        float left;
        int present;
        int room;
        std::function<void(EditDialog &)> split;
        std::vector<std::pair<float, float>> corners;
        float width;
    };
    // Takes the getter of a button as a member pointer and returns a function that clicks that
    // button on whichever dialog the case creates later.
    const auto preset = [](QToolButton *(HScreenSplitWidget::*button)() const) {
        return [button](EditDialog &dialog) { (dialog.mappingManagement_->GetSplitStrip()->*button)()->click(); };
    };
    // The first two numbers do double duty: columns and rows for an equal division, cell width and
    // height for a batch. The third is the number of cells in a batch.
    const auto custom = [](bool equal, int a, int b, int c) {
        return [=](EditDialog &dialog) {
            // Stored in the dialog and run from within CustomSplit, so it copies the numbers and
            // refers only to the dialog, which outlives the call.
            dialog.splitRun = [&dialog, equal, a, b, c] {
                HScreenSplitDialog &split = dialog.screenSplitDialog_;
                split.equalDivision = equal;
                split.columnCount = a;
                split.rowCount = b;
                split.batchWidth = a;
                split.batchHeight = b;
                split.batchNumber = c;
                return 1;
            };
            dialog.CustomSplit();
        };
    };
    // A 1x3 split of 1920 pixels gives cells 640 wide, so a port at x = 100 has corners at 100,
    // 740 and 1380. In the batch two cells of 800 fit side by side and a third would end at 2400,
    // past 1920, so it starts the next row at y = 400. One present screen plus four new ones needs
    // room for five, and 3 x 3 = 9 exceeds 8.
    const Case cases[] = {
        {"1x3", 100, 0, 8, preset(&HScreenSplitWidget::GetSplit1x3Button), {{100, 0}, {740, 0}, {1380, 0}}, 640},
        {"1x3 with room for two", 100, 0, 2, preset(&HScreenSplitWidget::GetSplit1x3Button), {}, 640},
        {"2x2", 0, 0, 8, preset(&HScreenSplitWidget::GetSplit2x2Button), {{0, 0}, {960, 0}, {0, 540}, {960, 540}}, 960},
        {"2x2 beside one screen, room for four", 0, 1, 4, preset(&HScreenSplitWidget::GetSplit2x2Button), {}, 960},
        {"2x2 beside one screen, room for five", 0, 1, 5, preset(&HScreenSplitWidget::GetSplit2x2Button),
         {{0, 0}, {960, 0}, {0, 540}, {960, 540}}, 960},
        {"batch", 0, 0, 8, custom(false, 800, 400, 3), {{0, 0}, {800, 0}, {0, 400}}, 800},
        {"batch with room for two", 0, 0, 2, custom(false, 800, 400, 3), {}, 800},
        {"equal division", 0, 0, 8, custom(true, 2, 1, 0), {{0, 0}, {960, 0}}, 960},
        {"equal division past the room", 0, 0, 8, custom(true, 3, 3, 0), {}, 640},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Lumo::HD3DProject project;
        project.screens = {Port("Wall", "\\\\.\\DISPLAY1", c.left, 1920, 1080)};
        for (int k = 0; k < c.present; ++k) {
            HSimulativeArea screen;
            screen.name = QString("Present%1").arg(k);
            screen.vertex = Quad(1500, 900, 1600, 1000);
            project.mappingAreas << screen;
        }
        project.areas = project.mappingAreas;
        Lumo::HSysConfigInfo config;
        config.maxScreenCount = c.room;
        // The limit comes from the configuration file, so it has to be saved before the dialog is
        // constructed.
        ASSERT_TRUE(config.Save(configFile));
        EditDialog dialog(Write(project), configFile);
        HD3DDScreenManagement &mapping = *dialog.mappingManagement_;
        ASSERT_EQ(int(mapping.GetAreaUnits().size()), c.present);
        ASSERT_EQ(mapping.GetScreenUnits().size(), 1u);
        // A split applies to the selected port; without a selection there would be nothing to cut.
        mapping.SelectUnit(mapping.GetScreenUnits().at(0)->GetId(), true);
        c.split(dialog);
        std::vector<std::pair<float, float>> made;
        const auto screens = mapping.GetAreaUnits();
        // The screens from the file come first in the list, so skipping that many leaves the newly
        // made ones. Comparing them as a sequence also fixes their order, row by row from the
        // left.
        for (std::size_t k = std::size_t(c.present); k < screens.size(); ++k) {
            const DirectX::XMFLOAT4X4 corners = screens[k]->GetOrgVertex();
            made.emplace_back(corners.m[0][0], corners.m[0][1]);
            EXPECT_EQ(corners.m[1][0] - corners.m[0][0], c.width);
        }
        EXPECT_EQ(made, c.corners);
        // A refusal has to leave exactly one message, and a split that fits has to leave none.
        const QStringList notice =
            c.corners.empty() ? QStringList{"The number of screens must not exceed the maximum limit."} : QStringList();
        EXPECT_EQ(dialog.messages, notice);
    }
}

TEST_F(ScreenManageEditsTest, ShowAllWithoutScreensZoomsOutAndTwoClicksOnMoveRestoreTheCanvas)
{
    EditDialog dialog(QString(), configFile);
    // Shown, the canvas is larger than its view even zoomed out, so the
    // scroll bars have a range to go wrong in.
    dialog.show();
    QApplication::processEvents();
    HD3DDScreenManagement &layout = dialog.layoutManagement_;
    // Zooms in first, so that the scale and the scroll positions have somewhere to return from.
    layout.ZoomStep(5);
    QApplication::processEvents();
    auto *area = dialog.findChild<HD3DMainScrollArea *>("d3dMainScrollArea_2");
    dialog.findChild<QToolButton *>("toolButton_ShowAll_2")->click();
    EXPECT_EQ(layout.GetWindowScaleIndex(), 0.0f);
    EXPECT_EQ(area->horizontalScrollBar()->value(), area->horizontalScrollBar()->minimum());
    EXPECT_EQ(area->verticalScrollBar()->value(), area->verticalScrollBar()->minimum());

    auto *move = dialog.findChild<QToolButton *>("toolButton_Move");
    // The first click connects the handlers for panning and the second disconnects them. A
    // connection handle converts to false once it is disconnected, which is how the loop checks
    // that none is left behind.
    move->click();
    EXPECT_TRUE(bool(dialog.mappingPanConnections_[0]));
    move->click();
    for (const QMetaObject::Connection &handle : dialog.mappingPanConnections_)
        EXPECT_FALSE(bool(handle));
}

TEST_F(ScreenManageEditsTest, ARenameToANameInUseIsRefused)
{
    Lumo::HD3DProject project;
    project.screens = {Port("Left", "\\\\.\\DISPLAY1", 0, 1920, 1080), Port("Right", "\\\\.\\DISPLAY2", 2000, 1280, 1024)};
    EditDialog dialog(Write(project), configFile);
    HD3DDScreenManagement &mapping = *dialog.mappingManagement_;
    Lumo::HSimulativeScreenUnit *left = mapping.GetScreenUnits().at(0);
    // The rename applies to the current unit, so the port has to be selected before the name field
    // is filled in.
    mapping.SelectUnit(left->GetId(), true);
    auto *name = dialog.findChild<QLineEdit *>("lineEditName");
    name->setText("Right");
    dialog.RenameCurrent();
    EXPECT_EQ(dialog.messages, QStringList{"The name already exists."});
    EXPECT_EQ(StateOf(left).name, "Left");
    name->setText("Centre");
    dialog.RenameCurrent();
    // The new name must arrive in two places, the unit's state and the unit itself.
    EXPECT_EQ(StateOf(left).name, "Centre");
    EXPECT_EQ(left->GetName(), "Centre");
}

// Screens past the maximum wait in the file under their names: a rename to one
// of them is refused as any name in use is.
TEST_F(ScreenManageEditsTest, ARenameToAWaitingScreensNameIsRefused)
{
    Lumo::HD3DProject project;
    project.screens = {Port("P", "\\\\.\\DISPLAY1", 0, 1920, 1080)};
    QStringList names;
    // Five screens are written against a maximum of three, so Hall3 and Hall4 get no unit on a
    // canvas.
    for (int k = 0; k < 5; ++k) {
        HSimulativeArea hall;
        hall.name = QString("Hall%1").arg(k);
        hall.index = k;
        hall.vertex = Quad(100 + 100 * k, 100, 180 + 100 * k, 400);
        hall.visible = true;
        project.mappingAreas << hall;
        project.areas << hall;
        names << hall.name;
    }
    Lumo::HSysConfigInfo config;
    config.maxScreenCount = 3;
    ASSERT_TRUE(config.Save(configFile));
    const QString file = Write(project);
    EditDialog dialog(file, configFile);
    ShowActive(dialog);
    Lumo::HSimulativeAreaUnit *hall0 = dialog.mappingManagement_->GetAreaUnits().at(0);
    // Row 1 is the first screen, Hall0, because row 0 is the head.
    ClickRow(dialog, "listWidget_2", 1);
    ASSERT_EQ(dialog.mappingManagement_->mainControlWindow_->GetCurrentUnit(), hall0);

    // No unit on the canvas bears this name. The refusal therefore shows that the names kept from
    // the file are searched as well.
    TypeInto(dialog, "lineEditName", "Hall3");
    EXPECT_EQ(dialog.messages, QStringList{"The name already exists."});
    EXPECT_EQ(StateOf(hall0).name, "Hall0");
    dialog.findChild<QPushButton *>("pushButtonOK")->click();
    Lumo::HD3DProject saved;
    ASSERT_TRUE(saved.Load(file));
    QStringList mappingNames, layoutNames;
    for (const HSimulativeArea &area : saved.mappingAreas)
        mappingNames << area.name;
    for (const HSimulativeArea &area : saved.areas)
        layoutNames << area.name;
    // Saving writes back all five screens in their old order, including the two that were not on
    // the canvases.
    EXPECT_EQ(mappingNames.join(", "), names.join(", "));
    EXPECT_EQ(layoutNames.join(", "), names.join(", "));
}

TEST_F(ScreenManageEditsTest, APreviewTargetThatCannotBeMadeIsLoggedAndTheDialogGoesOn)
{
    MainCanvasFixtures::TestCanvas program(TestEnvironment::AppDir());
    const DXGI_OUTPUT_DESC output = MainCanvasFixtures::Output(0, 0, 640, 360);
    ASSERT_EQ(program.Init(RenderWindowFixtures::TestWindowHandle(), nullptr, &output, false), S_OK);
    auto *area = new Lumo::IHD3DAreaUnit(1);
    ASSERT_TRUE(area->Init(nullptr, 640, 360, program.d3d.device, program.d3d.context, program.deviceLock, 0));
    program.SetUnitItems({area});
    EditDialog dialog(QString(), configFile, &program);
    // Makes the next texture creation fail as if memory had run out, which hits the render target
    // the preview needs.
    D3D11Test::FailNextCalls("CreateTexture2D", E_OUTOFMEMORY);
    dialog.PreviewContent();
    EXPECT_TRUE(TodaysLog(HLogger::GeneralLogPath()).contains("ERROR: ID3D11Device::CreateTexture2D"));
    EXPECT_EQ(dialog.layoutManagement_.mainControlWindow_->referenceUnitCount, 1) << "the preview unit stays";
    // A second preview replaces the unit left by the failed one instead of adding another, so the
    // count stays at one.
    dialog.PreviewContent();
    EXPECT_EQ(dialog.layoutManagement_.mainControlWindow_->referenceUnits.size(), 1u);
}

TEST_F(ScreenManageEditsTest, WithScreenAssociationADraggedScreenMovesOnTheLayoutCanvasToo)
{
    Lumo::HD3DProject project;
    HSimulativeArea screen;
    screen.name = "Hall";
    screen.vertex = Quad(0, 0, 400, 300);
    project.mappingAreas = {screen};
    project.areas = project.mappingAreas;
    EditDialog dialog(Write(project), configFile);
    Lumo::HSimulativeAreaUnit *mapped = dialog.mappingManagement_->GetAreaUnits().at(0);
    Lumo::HSimulativeAreaUnit *laid = dialog.layoutManagement_.FindAreaUnit(mapped->GetId());
    ASSERT_NE(laid, nullptr);
    auto *association = dialog.findChild<QToolButton *>("toolButton_screen_association_gray");
    // The unassociated round runs first, so the layout screen is still at its original x = 0 when
    // that is checked. Afterwards the association makes it follow to 500.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "associated" : "apart");
        association->setChecked(on);
        dialog.mappingManagement_->SelectUnit(mapped->GetId(), true);
        dialog.layoutManagement_.SelectUnit(laid->GetId(), true);
        DirectX::XMFLOAT4X4 moved = Quad(on ? 500 : 250, 100, on ? 900 : 650, 400).matrix;
        // This moves the unit itself. The signal emitted next stands for the canvas reporting a
        // drag, and it is what makes the dialog update its panel and the other canvas.
        mapped->UpdateAreaSize(&moved, true, false);
        emit dialog.mappingManagement_->mainControlWindow_->mousePressMove(*mapped, POINTF{10, 10});
        EXPECT_EQ(laid->GetVertex().m[0][0], on ? 500.0f : 0.0f);
        // The panel follows the dragged screen with and without the association.
        EXPECT_EQ(dialog.findChild<QSpinBox *>("spinBoxOffsetX")->value(), mapped->GetState()->offsetX);
    }
}

TEST_F(ScreenManageEditsTest, ScreenRowsMoveKeepingTheirStateAndTheirButtonsActOnBothCanvases)
{
    Lumo::HD3DProject project;
    for (const char *name : {"One", "Two", "Three"}) {
        HSimulativeArea screen;
        screen.name = name;
        screen.index = project.mappingAreas.size();
        screen.vertex = Quad(0, 0, 400, 300);
        project.mappingAreas.append(screen);
    }
    project.areas = project.mappingAreas;
    EditDialog dialog(Write(project), configFile);
    auto *list = dialog.findChild<QListWidget *>("listWidget_2");
    ASSERT_EQ(list->count(), 4);
    const auto names = [&] {
        QStringList shown;
        // Starts at 1 to leave out the head row, which is not a screen.
        for (int row = 1; row < list->count(); ++row)
            shown << static_cast<HScreenItemWidget *>(list->itemWidget(list->item(row)))->GetName();
        return shown;
    };
    const auto rowWidget = [&](int row) { return static_cast<HScreenItemWidget *>(list->itemWidget(list->item(row))); };
    rowWidget(3)->GetShowButton()->click();
    // The id stored in the row's item is the link between the list and the units, and it is the
    // same on both canvases.
    const int hiddenId = list->item(3)->data(Qt::UserRole).value<HScreenItem>().id;
    EXPECT_TRUE(dialog.mappingManagement_->FindAreaUnit(hiddenId)->GetState()->renderSuppressed);
    EXPECT_TRUE(dialog.layoutManagement_.FindAreaUnit(hiddenId)->GetState()->renderSuppressed);

    list->setCurrentRow(3);
    dialog.findChild<QToolButton *>("toolButton_SortingUp")->click();
    EXPECT_EQ(names(), (QStringList{"One", "Three", "Two"}));
    EXPECT_EQ(list->currentRow(), 2);
    // Moving a row must carry the checked show button along; a row rebuilt with default state
    // would show the hidden screen as visible.
    EXPECT_TRUE(rowWidget(2)->GetShowButton()->isChecked()) << "the row keeps its show state";
    list->setCurrentRow(1);
    dialog.findChild<QToolButton *>("toolButton_SortingUp")->click();
    EXPECT_EQ(names(), (QStringList{"One", "Three", "Two"})) << "the first screen row stays under the head";
    list->setCurrentRow(3);
    dialog.findChild<QToolButton *>("toolButton_SortingDown")->click();
    EXPECT_EQ(names(), (QStringList{"One", "Three", "Two"})) << "nor does the last go further down";

    // Taken before the click, because the row and its data are gone afterwards while the id is
    // still needed to look for the units.
    const int deleted = list->item(1)->data(Qt::UserRole).value<HScreenItem>().id;
    rowWidget(1)->GetDeleteButton()->click();
    EXPECT_EQ(names(), (QStringList{"Three", "Two"}));
    EXPECT_EQ(dialog.mappingManagement_->FindAreaUnit(deleted), nullptr);
    EXPECT_EQ(dialog.layoutManagement_.FindAreaUnit(deleted), nullptr);
}

TEST_F(ScreenManageEditsTest, ThePanelShowsTheFoldFiguresAndBringsTheUnitHeightIntoRange)
{
    EditDialog dialog(QString(), configFile);
    auto *foldInfo = dialog.findChild<QLabel *>("labelFoldInfo");
    auto *widthInfo = dialog.findChild<QLabel *>("labelFoldWidthInfo");
    auto *width = dialog.findChild<QSpinBox *>("spinBoxWidth");
    // The state is made up by hand and belongs to no unit, so the panel is tested on its own with
    // chosen figures.
    HSimulativeStateModel port;
    port.areaId = 7;
    port.kind = HScreenItem::Port;
    port.selected = true;
    port.dotByDot = true;
    port.fold = true;
    port.pixelWidth = 1920;
    port.pixelHeight = 2160;
    port.foldUnitHeight = 540;
    port.foldUnitWidth = 1920;
    dialog.ShowItemProperties(7, &port);
    // 2160 / 540 = 4 strips of 1920 pixels make 7680, which also becomes the largest width the box
    // accepts.
    EXPECT_EQ(foldInfo->text(), "2160 / 540 = 4");
    EXPECT_EQ(widthInfo->text(), "1920 x 4 = 7680");
    EXPECT_EQ(width->maximum(), 7680);

    port.foldUnitHeight = 5;
    // The state is passed by pointer and gets corrected: 5 lies below the smallest unit height of
    // 8, so 8 is stored in it and the figures become 2160 / 8 = 270.
    dialog.ShowItemProperties(7, &port);
    EXPECT_EQ(port.foldUnitHeight, 8) << "the box's minimum, written back";

    // A screen is never clamped: a unit height of 0 shows no figures instead of dividing by it.
    HSimulativeStateModel screen = port;
    screen.areaId = 8;
    screen.kind = HScreenItem::Screen;
    screen.foldUnitHeight = 0;
    dialog.ShowItemProperties(8, &screen);
    EXPECT_EQ(foldInfo->text(), "2160 / 8 = 270") << "unchanged";
    // No unit and the id -1 mean that nothing is selected, and the panel's own state has to
    // reflect that.
    dialog.ShowItemProperties(-1, nullptr);
    EXPECT_FALSE(dialog.currentState_->selected);
}

TEST_F(ScreenManageEditsTest, SelectingAPortLeavesTheLayoutScreenSelectedBeforeAsItWas)
{
    struct Case {
        const char *name;
        std::function<void(EditDialog &, Lumo::HSimulativeScreenUnit &)> edit;
    };
    const Case cases[] = {
        {"the port's X", [](EditDialog &dialog, Lumo::HSimulativeScreenUnit &) { TypeInto(dialog, "spinBoxOffsetX", "2500"); }},
        {"a rename of the port", [](EditDialog &dialog, Lumo::HSimulativeScreenUnit &) { TypeInto(dialog, "lineEditName", "Q"); }},
        {"a turn of the port on the canvas",
         [](EditDialog &dialog, Lumo::HSimulativeScreenUnit &port) {
             // The unit is turned first and the canvas signal emitted afterwards, as two steps,
             // because calling the unit directly does not go through the canvas's mouse handling.
             port.RotationArea(30.0f, true, 4);
             emit dialog.mappingManagement_->mainControlWindow_->RotationArea(port, 30.0f);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, since OK at the end of the previous round has saved that
        // round's port into the same file.
        const QString file = WritePortAndHall();
        EditDialog dialog(file, configFile);
        ShowActive(dialog);
        Lumo::HSimulativeScreenUnit *port = dialog.mappingManagement_->GetScreenUnits().at(0);
        Lumo::HSimulativeAreaUnit *hall = dialog.layoutManagement_.GetAreaUnits().at(0);
        const DirectX::XMFLOAT4X4 before = hall->GetVertex();

        // Selects the screen first, so that it is current on the layout canvas when the port is
        // chosen. The click on the port must clear that, or the edit that follows could also land
        // on the screen.
        ClickRow(dialog, "listWidget_2", 1);
        ASSERT_EQ(dialog.layoutManagement_.mainControlWindow_->GetCurrentUnit(), hall);
        ClickRow(dialog, "listWidget", 1);
        ASSERT_EQ(dialog.mappingManagement_->mainControlWindow_->GetCurrentUnit(), port);
        EXPECT_EQ(dialog.layoutManagement_.mainControlWindow_->GetCurrentUnit(), nullptr);
        c.edit(dialog, *port);

        const DirectX::XMFLOAT4X4 after = hall->GetVertex();
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_EQ(after.m[corner][0], before.m[corner][0]) << corner;
            EXPECT_EQ(after.m[corner][1], before.m[corner][1]) << corner;
        }
        EXPECT_EQ(StateOf(hall).name, "Hall");
        dialog.findChild<QPushButton *>("pushButtonOK")->click();
        Lumo::HD3DProject saved;
        ASSERT_TRUE(saved.Load(file));
        ASSERT_EQ(saved.areas.size(), 1);
        EXPECT_EQ(saved.areas[0].name, "Hall");
        // The right edge as written: x = 100 plus a width of 400.
        EXPECT_EQ(saved.areas[0].vertex.matrix.m[1][0], 500.0f);
    }
}

TEST_F(ScreenManageEditsTest, AfterDeleteAllTheFreedDisplayIsBoundAgain)
{
    Lumo::HD3DProject project;
    project.screens = {Port("Side", "\\\\.\\DISPLAY2", 0, 1280, 1024)};
    EditDialog dialog(Write(project), configFile);
    QCoreApplication::sendPostedEvents();
    HD3DDScreenManagement &mapping = *dialog.mappingManagement_;
    QTableWidget *table = dialog.screenAddDialog_->GetTableWidget();
    auto *add = dialog.findChild<QToolButton *>("toolButtonAdd_2");
    // The click opens the add dialog with the default cancelled run, which fills the table while
    // the display is still taken. This outdated status must not block the binding later.
    add->click();
    ASSERT_EQ(table->item(2, 3)->text(), "Bind");

    QAction *deleteAll = nullptr;
    // The action is found by its text among the dialog's menus, so the test works in English and
    // depends on that wording.
    for (QMenu *menu : dialog.findChildren<QMenu *>()) {
        for (QAction *action : menu->actions()) {
            if (action->text() == "Delete all")
                deleteAll = action;
        }
    }
    ASSERT_NE(deleteAll, nullptr);
    // Deleting the port has to release its display, since the same display is chosen again below.
    deleteAll->trigger();
    ASSERT_TRUE(mapping.GetScreenUnits().empty());

    dialog.addRun = Choose(dialog, 2, "Side");
    add->click();
    EXPECT_TRUE(dialog.messages.isEmpty()) << dialog.messages.join("; ").toStdString();
    ASSERT_EQ(mapping.GetScreenUnits().size(), 1u);
    EXPECT_EQ(mapping.GetScreenUnits()[0]->GetDeviceName(), "\\\\.\\DISPLAY2");
}

TEST_F(ScreenManageEditsTest, AProjectWithMoreThanTwoPortsGetsNoFurtherPort)
{
    Lumo::HD3DProject project;
    project.screens = {Port("A", "\\\\.\\DISPLAY1", 0, 1920, 1080), Port("B", "\\\\.\\DISPLAY2", 2000, 1280, 1024)};
    // The unbound port comes from a separate list in the project but counts like the others,
    // giving three. A limit check that looked for exactly two would let a fourth through.
    project.unboundScreens = {Port("C", "Cancel the binding", 4000, 800, 600)};
    EditDialog dialog(Write(project), configFile);
    ASSERT_EQ(dialog.mappingManagement_->GetScreenUnits().size(), 3u);
    bool asked = false;
    dialog.addRun = [&] {
        asked = true;
        return Choose(dialog, 0, "D")();
    };
    dialog.findChild<QToolButton *>("toolButtonAdd_2")->click();
    // The limit is checked before the add dialog opens, so the user is not asked for a name that
    // could not be used.
    EXPECT_FALSE(asked);
    EXPECT_EQ(dialog.mappingManagement_->GetScreenUnits().size(), 3u);
    ASSERT_EQ(dialog.messages.size(), 1);
    EXPECT_TRUE(dialog.messages[0].startsWith("The maximum number of display ports that can be created is 2."));
}

TEST_F(ScreenManageEditsTest, NegativePositionsAreAppliedAndSaved)
{
    const QString file = WritePortAndHall();
    EditDialog dialog(file, configFile);
    ShowActive(dialog);
    Lumo::HSimulativeAreaUnit *mapped = dialog.mappingManagement_->GetAreaUnits().at(0);
    Lumo::HSimulativeAreaUnit *laid = dialog.layoutManagement_.GetAreaUnits().at(0);
    // One click on the row selects the screen on both canvases, which the edits of either panel
    // depend on.
    ClickRow(dialog, "listWidget_2", 1);
    ASSERT_EQ(dialog.mappingManagement_->mainControlWindow_->GetCurrentUnit(), mapped);
    ASSERT_EQ(dialog.layoutManagement_.mainControlWindow_->GetCurrentUnit(), laid);

    struct Case {
        const char *box;
        const char *text;
        Lumo::HSimulativeAreaUnit *unit;
        QPoint position;
    };
    // The mapping edits carry the layout screen along; the layout's own come last.
    const Case cases[] = {{"spinBoxOffsetX", "-200", mapped, QPoint(-200, 100)},
                          {"spinBoxOffsetY", "-50", mapped, QPoint(-200, -50)},
                          {"spinBoxOffsetX_2", "-300", laid, QPoint(-300, -50)},
                          {"spinBoxOffsetY_2", "-75", laid, QPoint(-300, -75)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        TypeInto(dialog, c.box, c.text);
        const Lumo::IHAreaStateModel &state = *c.unit->GetState();
        // The positions build up from (100, 100): the two mapping edits lead to (-200, -50) on
        // both canvases. The layout edits then start from there, so its first one gives (-300,
        // -50).
        EXPECT_EQ(QPoint(state.offsetX, state.offsetY), c.position);
        const DirectX::XMFLOAT4X4 corners = c.unit->GetVertex();
        EXPECT_EQ(QPointF(corners.m[0][0], corners.m[0][1]), QPointF(c.position));
        // The opposite corner stays 400 to the right and 300 below, so the screen was moved and
        // not stretched.
        EXPECT_EQ(QPointF(corners.m[2][0], corners.m[2][1]), QPointF(c.position + QPoint(400, 300))) << "same size";
    }

    dialog.findChild<QPushButton *>("pushButtonOK")->click();
    Lumo::HD3DProject saved;
    ASSERT_TRUE(saved.Load(file));
    ASSERT_EQ(saved.mappingAreas.size(), 1);
    ASSERT_EQ(saved.areas.size(), 1);
    // The mapping screen is still at (-200, -50): the layout's own edits are not carried back to
    // it.
    EXPECT_EQ(QPoint(saved.mappingAreas[0].x, saved.mappingAreas[0].y), QPoint(-200, -50));
    EXPECT_EQ(QPoint(saved.areas[0].x, saved.areas[0].y), QPoint(-300, -75));
}

TEST_F(ScreenManageEditsTest, ReturnInAFieldEndsItsEditAndWritesNothing)
{
    const QString file = WritePortAndHall();
    // The hash is taken before the dialog opens the file, so a write at any later point in the
    // test would show.
    const QByteArray before = FileMd5(file);
    EditDialog dialog(file, configFile);
    QSignalSpy applied(&dialog, &HScreenManageDialog::signalApplication);
    ShowActive(dialog);
    ClickRow(dialog, "listWidget_2", 1);
    Lumo::HSimulativeAreaUnit *mapped = dialog.mappingManagement_->GetAreaUnits().at(0);
    for (const char *box : {"spinBoxOffsetX", "spinBoxWidth"}) {
        SCOPED_TRACE(box);
        ClickOn(dialog, dialog.findChild<QWidget *>(box));
        QTest::keyClick(dialog.windowHandle(), Qt::Key_A, Qt::ControlModifier);
        for (char c : {'2', '4', '0'})
            QTest::keyClick(dialog.windowHandle(), c);
        // In a dialog, Return can also press the default button. Here it has to end the field's
        // edit without applying or closing anything.
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    }
    const Lumo::IHAreaStateModel &state = *mapped->GetState();
    // QPoint merely pairs the two numbers, so that position and width are compared in one check.
    EXPECT_EQ(QPoint(state.offsetX, state.width), QPoint(240, 240)) << "each field's edit ended";
    EXPECT_EQ(applied.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(FileMd5(file), before);
}

// The dialog outlives a language switch: what it made in one language it
// must still read right in the other.
TEST_F(ScreenManageEditsTest, AfterALanguageSwitchTheAddDialogTellsNoDisplayAFreeOneAndABoundOne)
{
    EditDialog dialog(QString(), configFile);
    HD3DDScreenManagement &mapping = *dialog.mappingManagement_;
    ChineseCatalogues catalogues;
    ASSERT_TRUE(catalogues.loaded);
    // Delivers just the language changes, to whatever objects they were posted to. The dialog was
    // built in English before, so its table and combo box are now retranslated.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    dialog.addRun = Choose(dialog, 2, "Second");
    dialog.AddDisplayPort();
    ASSERT_EQ(mapping.GetScreenUnits().size(), 1u);
    EXPECT_EQ(mapping.GetScreenUnits()[0]->GetDeviceName(), "\\\\.\\DISPLAY2");
    // Row 2 is bound by now. Recognizing this must not depend on the English status text, which
    // the table no longer shows.
    dialog.addRun = Choose(dialog, 2, "Third");
    dialog.AddDisplayPort();
    EXPECT_EQ(dialog.messages, QStringList{QString::fromUtf8("该显示端口已被绑定")});
    dialog.addRun = Choose(dialog, 0, "Spare");
    dialog.AddDisplayPort();
    ASSERT_EQ(mapping.GetScreenUnits().size(), 2u);
    // The name stored for an unbound port stays the English one in either language, because it
    // serves as a marker and not as text to be shown.
    EXPECT_EQ(mapping.GetScreenUnits()[1]->GetDeviceName(), "Cancel the binding");
    EXPECT_EQ(dialog.messages.size(), 1);
}

TEST_F(ScreenManageEditsTest, ThePortsOwnBindingShowsAlsoWhenItsDisplayIsMissingOrAnotherIsRefused)
{
    Lumo::HD3DProject project;
    // The list shows two rows of ports without scrolling.
    project.screens = {Port("Far", "\\\\.\\DISPLAY3", 4000, 800, 600), Port("Q", "\\\\.\\DISPLAY2", 2000, 1280, 1024),
                       Port("P", "\\\\.\\DISPLAY1", 0, 1920, 1080)};
    const QString file = Write(project);
    EditDialog dialog(file, configFile);
    ShowActive(dialog);
    auto *combo = dialog.findChild<QComboBox *>("comboBox_Display");
    // Counted before a port is selected, while the list holds just the entry for no display and
    // the displays present.
    const int displays = combo->count();

    ClickRow(dialog, "listWidget", 1);
    QCoreApplication::sendPostedEvents();
    // DISPLAY3 is not among the two displays of the fixture, so the combo box gets an extra entry
    // that names it while this port is selected.
    EXPECT_EQ(combo->currentText(), "\\\\.\\DISPLAY3 (display missing)");
    // Chosen again, it changes nothing.
    dialog.BindSelectedPort(combo->currentIndex());
    EXPECT_EQ(combo->currentText(), "\\\\.\\DISPLAY3 (display missing)");

    ClickRow(dialog, "listWidget", 2);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(combo->count(), displays) << "the missing display is named only for its port";
    // Setting the index first leaves the box as a user's choice would. DISPLAY1 belongs to port P,
    // so the binding is refused and the box has to be put back to 2.
    combo->setCurrentIndex(1);
    dialog.BindSelectedPort(1);
    EXPECT_EQ(dialog.messages, QStringList{"The display port is already bound"});
    EXPECT_EQ(combo->currentIndex(), 2) << "back on the port's own display";

    dialog.findChild<QPushButton *>("pushButtonOK")->click();
    Lumo::HD3DProject saved;
    ASSERT_TRUE(saved.Load(file));
    ASSERT_EQ(saved.screens.size(), 3);
    // Saving keeps the name of the missing display, so the port finds it again once that display
    // returns.
    EXPECT_EQ(saved.screens[0].deviceName, "\\\\.\\DISPLAY3");
    EXPECT_EQ(saved.screens[1].deviceName, "\\\\.\\DISPLAY2");
}
