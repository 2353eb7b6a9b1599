/*
 * Exercises the play-list row of one area: its static thumbnail helpers first, then a shown row,
 * and then the row's context menu. The fixture sets a row up for area 7, pushes states into it as
 * its connections would, and reads the outcome from child widgets found by object name. What the
 * row sends back is caught by spies on its update and command signals. The update signal carries a
 * pointer to a state, not a copy, so its fields have to be read while that object is alive.
 */
#include "AreaPanelFixtures.h"
#include "ChineseCatalogues.h"
#include "TableTranslator.h"
#include "TestPatience.h"
#include "TestEnvironment.h"
#include "areapanels/HPlayListImageButton.h"
#include "areapanels/IHAreaAttribute.h"
#include "areapanels/IHAreaPlayState.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Creates the missing folders first, because QImage::save does not. The sides may differ, as in
// the 160 x 90 case below. The path comes back so that the call can stand where a path is wanted.
QString WriteSquare(const QString &path, int width, int height)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path);
    return path;
}

// A QPixmap has no pixel access, so each call converts the whole pixmap to an image. That is fine
// for a handful of probes but not for a loop over every pixel.
QColor At(const QPixmap &pixmap, int x, int y)
{
    return pixmap.toImage().pixelColor(x, y);
}

// Lives at file level because a Qt message handler is a plain function pointer and can't capture a
// local list. Whoever installs the handler has to clear the list first.
QStringList warnings;
void CollectWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Messages of other types are dropped while this handler is installed.
    if (type == QtWarningMsg)
        warnings << text;
}

} // namespace

TEST(IHAreaPlayState, BuiltInIconSitsInASquareOnTheBackground)
{
    // The working directory belongs to the whole process and the icon path below is relative to
    // it. It is put back before the first expectation so that later tests aren't affected.
    const QString saved = QDir::currentPath();
    QDir::setCurrent(TestEnvironment::TempRoot());
    WriteSquare("images/red.png", 40, 40);
    const QPixmap wide = IHAreaPlayState::GetThumbnail("./images/red.png", QSize(100, 60), Qt::blue);
    const QPixmap small = IHAreaPlayState::GetThumbnail("./images/red.png", QSize(30, 30), Qt::blue);
    QDir::setCurrent(saved);

    // Square of side max(36, 60 * 0.85) = 51, centred: x 24..74, y 4..54.
    EXPECT_EQ(wide.size(), QSize(100, 60));
    // Neighbouring pixels pin each edge: (100 - 51) / 2 is 24.5, cut to 24, so 23 is still
    // background and 24 is icon. The last icon column is 24 + 51 - 1 = 74.
    EXPECT_EQ(At(wide, 23, 30), QColor(Qt::blue));
    EXPECT_EQ(At(wide, 24, 30), QColor(Qt::red));
    EXPECT_EQ(At(wide, 74, 30), QColor(Qt::red));
    EXPECT_EQ(At(wide, 75, 30), QColor(Qt::blue));
    // The same rounding applies vertically: (60 - 51) / 2 is 4.5, cut to 4.
    EXPECT_EQ(At(wide, 50, 3), QColor(Qt::blue));
    EXPECT_EQ(At(wide, 50, 4), QColor(Qt::red));
    // At least 36 pixels: larger than the pixmap, so the icon covers it.
    EXPECT_EQ(small.size(), QSize(30, 30));
    // 30 * 0.85 is only 25.5, so the minimum of 36 wins and even the corner pixel is red.
    EXPECT_EQ(At(small, 0, 0), QColor(Qt::red));
}

TEST(IHAreaPlayState, ResourceThumbnailSitsInASixteenByNineBandOnTransparent)
{
    // The source is already 16:9, so once scaled it fills its band from corner to corner and the
    // band's edges can be probed at x 0 and x 63.
    const QString path = WriteSquare(TestEnvironment::TempRoot() + "/thumbs/wide.png", 160, 90);
    const QPixmap square = IHAreaPlayState::GetThumbnail(path, QSize(64, 64), Qt::blue);
    // Band 64 x 36, centred: rows 14..49.
    EXPECT_EQ(square.size(), QSize(64, 64));
    // Blue was passed in, yet the space outside the band has alpha 0: for this kind of path the
    // background argument isn't used.
    EXPECT_EQ(At(square, 0, 13).alpha(), 0);
    EXPECT_EQ(At(square, 0, 14), QColor(Qt::red));
    EXPECT_EQ(At(square, 63, 49), QColor(Qt::red));
    EXPECT_EQ(At(square, 0, 50).alpha(), 0);
}

TEST(IHAreaPlayState, UnloadableImageGivesTheFilledPixmapAndAWarning)
{
    // The kind of path decides the fill: a path below ":/images" falls back to the colour passed
    // in, the other one to transparent.
    struct Case { const char *path; QColor fill; };
    const Case cases[] = {{":/images/missing.png", QColor(Qt::blue)}, {"/nowhere/missing.png", QColor(Qt::transparent)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        warnings.clear();
        // The handler is process-wide too, so it is swapped in for the one call and the previous
        // one is restored before anything is checked.
        QtMessageHandler previous = qInstallMessageHandler(CollectWarning);
        const QPixmap pixmap = IHAreaPlayState::GetThumbnail(c.path, QSize(20, 10), Qt::blue);
        qInstallMessageHandler(previous);
        EXPECT_EQ(pixmap.size(), QSize(20, 10));
        // Comparing rgba values includes alpha, which tells transparent black from opaque black.
        EXPECT_EQ(At(pixmap, 10, 5).rgba(), c.fill.rgba());
        // Comparing the whole list demands exactly one warning with exactly this text.
        EXPECT_EQ(warnings, QStringList{QString("Failed to load image: ") + c.path});
    }
}

TEST(IHAreaPlayState, SvgThumbnailFixesTheLabelAndPaintsTheIcon)
{
    // A null label has to be tolerated. There is nothing to check afterwards; the call only has to
    // return.
    IHAreaPlayState::SetSvgThumbnail(":/images/new/resources_type_folder.svg", nullptr, QSize(48, 28), 0, false);

    QLabel label;
    IHAreaPlayState::SetSvgThumbnail(":/images/new/resources_type_folder.svg", &label, QSize(48, 28), 0, true);
    EXPECT_TRUE(label.styleSheet().startsWith("QLabel{"));
    EXPECT_TRUE(label.styleSheet().contains("background: #262B36;"));
    // The size limits come from the style sheet, and a widget that was never shown gets them only
    // when it is polished.
    label.ensurePolished();
    EXPECT_EQ(label.minimumSize(), QSize(48, 28));
    EXPECT_EQ(label.maximumSize(), QSize(48, 28));
    const QImage shot = label.grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 1), QColor("#262B36")) << "outside the folder shape";
    EXPECT_EQ(shot.pixelColor(24, 20), QColor("#F5C04A")) << "inside the folder shape";

    QLabel plain;
    // The blank in the path shows why the url is quoted. The fourth argument becomes the margin,
    // and a false last argument leaves out the background that the first label had.
    IHAreaPlayState::SetSvgThumbnail("/icons/a b.svg", &plain, QSize(50, 28), 5, false);
    EXPECT_FALSE(plain.styleSheet().contains("background"));
    EXPECT_TRUE(plain.styleSheet().contains("margin: 5px ;"));
    EXPECT_TRUE(plain.styleSheet().contains("image: url(\"/icons/a b.svg\");"));
}

namespace {

using Lumo::IHAreaStateModel;
using namespace AreaPanelFixtures;

// Reaches what the engine and the canvas reach through their connections.
class HostedRow : public IHAreaPlayState
{
public:
    using IHAreaPlayState::AreaStateChangedSlot;
    using IHAreaPlayState::SelectedAreaStateChangedSlot;
    using IHAreaPlayState::SliderMouseMoveSlot;
    // Gives the row's own record rather than the last state sent to it, so tests can see which
    // fields the row took over.
    const IHAreaStateModel &Current() const { return *m_currentState; }
};

// Name and alias differ so that a test can tell which one is displayed. The fraction in the
// position shows that the slider drops it: 5000.4 becomes 5000. The id matches the one the fixture
// passes to Init.
IHAreaStateModel RowState()
{
    IHAreaStateModel state;
    state.areaId = 7;
    state.name = "Lobby loop";
    state.aliasName = "Lobby";
    state.duration = 65000;
    state.position = 5000.4;
    return state;
}

class IHAreaPlayStateRowTest : public ::testing::Test
{
protected:
    // The spy listens from construction on, so signals sent during SetUp would count as well.
    IHAreaPlayStateRowTest() : updates(&row, &IHAreaPlayState::UpdateAreaStateSignal) {}

    void SetUp() override
    {
        row.Init("/library/lobby.lmpr", QSize(0, 48), QSize(64, 36), 7, "uniq-7");
        row.resize(400, 48);
        // The row has to be visible, since a hidden one takes over only part of a state, and the
        // seek test needs keyboard focus in an active window.
        ASSERT_TRUE(ShowActive(row));
        slider = row.findChild<QSlider *>("horizontalSlider");
        duration = row.findChild<QLabel *>("labelPlayDuration");
        name = row.findChild<QLabel *>("labelName");
        button = row.findChild<HPlayListImageButton *>("labelImg");
        // The tests use these pointers without checks, so a renamed child widget has to stop the
        // test here.
        ASSERT_TRUE(slider && duration && name && button);
    }

    // The slot receives pointers, so the state is first copied into a member that stays valid
    // after this call. Both pointer arguments refer to that same copy.
    void Send(IHAreaStateModel state)
    {
        sent = state;
        row.AreaStateChangedSlot(state.areaId, &sent, &sent);
    }

    // Needs at least one recorded signal, because last() may not be called on an empty spy. The
    // spy kept only the pointer, so this shows the state as it is now, not as it was when the
    // signal was sent.
    const IHAreaStateModel &LastSent() const { return *updates.last().at(1).value<IHAreaStateModel *>(); }

    // The row is declared before the spy because the spy's constructor takes its address. Members
    // are destroyed in reverse order, so the spy also goes first.
    HostedRow row;
    QSignalSpy updates;
    IHAreaStateModel sent;
    QSlider *slider = nullptr;
    QLabel *duration = nullptr;
    QLabel *name = nullptr;
    HPlayListImageButton *button = nullptr;
};

} // namespace

TEST_F(IHAreaPlayStateRowTest, ANewRowShowsItsAreaPlaying)
{
    EXPECT_EQ(row.height(), 48);
    EXPECT_EQ(button->size(), QSize(64, 36));
    // No state has been sent yet. ICON_PAUSE goes with a playState of 0 and ICON_PLAY with 1, as
    // the later tests show.
    EXPECT_EQ(button->getStatus(), int(HPlayListImageButton::ICON_PAUSE));
    EXPECT_EQ(row.GetID(), 7);
    EXPECT_EQ(row.GetResourceLmprFile(), "/library/lobby.lmpr");
}

TEST_F(IHAreaPlayStateRowTest, AStateOfAnotherAreaChangesNothing)
{
    IHAreaStateModel other = RowState();
    other.areaId = 8;
    other.playState = 1;
    Send(other);
    // 99 is the maximum a QSlider starts with, so it proves that the range was never touched.
    EXPECT_EQ(slider->maximum(), 99);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(button->getStatus(), int(HPlayListImageButton::ICON_PAUSE));
    // The row's own record has to stay untouched too, not just the widgets.
    EXPECT_EQ(row.Current().duration, 0.0);
}

TEST_F(IHAreaPlayStateRowTest, AStateSetsTheRangeTheProgressTheButtonAndTheName)
{
    IHAreaStateModel state = RowState();
    state.playState = 1;
    Send(state);
    // The slider counts in milliseconds, one step for each unit of the duration.
    EXPECT_EQ(slider->maximum(), 65000);
    EXPECT_EQ(slider->value(), 5000);
    // 5000 ms give 00:05, and 65000 ms are 65 seconds, hence 01:05.
    EXPECT_EQ(duration->text(), "00:05/01:05");
    EXPECT_EQ(button->getStatus(), int(HPlayListImageButton::ICON_PLAY));
    // A changed name shows the alias; the name is the tooltip.
    EXPECT_EQ(name->text(), "Lobby");
    EXPECT_EQ(name->toolTip(), "Lobby loop");
    // Setting the slider from a state must not count as a seek, or each incoming state would be
    // answered with an outgoing one.
    EXPECT_EQ(updates.count(), 0);
}

TEST_F(IHAreaPlayStateRowTest, AHeldFocusedSliderSeeksOncePerStepAndNotToTheAreasOwnProgress)
{
    Send(RowState());
    ASSERT_TRUE(Focus(slider));
    // Stands in for a mouse button held on the handle. While it is down the row leaves the slider
    // to the user.
    slider->setSliderDown(true);
    // Three key presses give two signals: 5001 is sent, 5000 equals the progress the area reported
    // and is swallowed, and 4999 is sent.
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Left); // back to the area's own 5000
    QTest::keyClick(slider, Qt::Key_Left);
    ASSERT_EQ(updates.count(), 2);
    EXPECT_EQ(updates[0][0].toInt(), 7);
    EXPECT_EQ(LastSent().position, 4999.0);
    EXPECT_TRUE(LastSent().progressChanged);

    IHAreaStateModel later = RowState();
    later.position = 8000;
    later.playState = 1;
    Send(later);
    // While the slider is held the whole state is put off, not just the position: the button
    // ignores the new playState as well.
    EXPECT_EQ(slider->value(), 4999);
    EXPECT_EQ(button->getStatus(), int(HPlayListImageButton::ICON_PAUSE));

    slider->setSliderDown(false);
    Send(RowState());
    // After the release the next state takes effect again, and neither the release nor the jump
    // back to 5000 is sent as a seek.
    EXPECT_EQ(slider->value(), 5000);
    EXPECT_EQ(updates.count(), 2);
}

TEST_F(IHAreaPlayStateRowTest, AHiddenRowKeepsItsTextsButTakesTheLocks)
{
    // Hiding comes before the state is sent, because visibility at the moment of arrival decides
    // how much of it is taken over.
    row.hide();
    IHAreaStateModel state = RowState();
    state.locked = true;
    state.keepAspectRatio = 1;
    Send(state);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(slider->maximum(), 99);
    // The lock and the ratio setting reach the record although the duration stays 0.0, so the
    // state is taken over field by field here, not copied as a whole.
    EXPECT_TRUE(row.Current().locked);
    EXPECT_EQ(row.Current().keepAspectRatio, 1);
    EXPECT_EQ(row.Current().duration, 0.0);
}

TEST_F(IHAreaPlayStateRowTest, ThumbnailsEndingInSvgInAnyCaseGoTheSvgWay)
{
    IHAreaStateModel state = RowState();
    // The upper-case suffix is the point of the test: a case-sensitive comparison would send this
    // file the bitmap way.
    state.thumbnail = ":/images/new/Attribute/progress_play.SVG";
    Send(state);
    EXPECT_TRUE(button->GetLabel()->styleSheet().contains("image: url(\":/images/new/Attribute/progress_play.SVG\")"));
    // A null image shows that the bitmap way wasn't taken in addition to the style sheet.
    EXPECT_TRUE(button->image().isNull());
}

TEST_F(IHAreaPlayStateRowTest, TheThumbnailButtonTogglesPlayAtOnce)
{
    Send(RowState());
    // Invoked by name through the meta-object system, so a rename still compiles and shows up only
    // as a missing update below.
    QMetaObject::invokeMethod(button, "playButtonClicked");
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(LastSent().playState, 1);
    // The button changes along with the outgoing state, without waiting for a state to come back.
    EXPECT_EQ(button->getStatus(), int(HPlayListImageButton::ICON_PLAY));
}

TEST_F(IHAreaPlayStateRowTest, EntryClicksAndSeeksAreSentAsChangedStates)
{
    Send(RowState());
    // Pausing an entry also sets the playState of the area to 1, so both travel in one update.
    row.SetSubItemStatus("entry-2", HPlayListSubImageButton::HPLAYLIST_PAUSE);
    EXPECT_EQ(LastSent().subItemId, "entry-2");
    EXPECT_EQ(LastSent().subItemStatus, 1);
    EXPECT_EQ(LastSent().playState, 1);
    EXPECT_TRUE(LastSent().progressChanged);
    row.SetSubItemProgress("entry-3", 1234);
    EXPECT_EQ(LastSent().subItemId, "entry-3");
    EXPECT_EQ(LastSent().subItemProgress, 1234);
    // Seeking in an entry puts playState back to 0, undoing the 1 left by the call above.
    EXPECT_EQ(LastSent().playState, 0);
    EXPECT_TRUE(LastSent().progressChanged);
}

TEST_F(IHAreaPlayStateRowTest, TheSelectedAreasPanelIsRefreshedShownAndRelayed)
{
    QWidget container;
    IHAreaAttribute *panel = row.GetIHAreaAttribute();
    ASSERT_NE(panel, nullptr);
    // The container becomes the panel's parent and deletes it at the end of the test, while the
    // row still exists. The row has to cope with that.
    panel->setParent(&container);
    panel->resize(320, 700);
    // 7 is this row's own area, so the container takes on the size of the panel.
    row.SelectedAreaStateChangedSlot(7);
    EXPECT_EQ(container.size(), QSize(320, 700));

    IHAreaStateModel state = RowState();
    state.selected = true;
    state.currentSelected = true;
    Send(state);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_EQ(row.GetName(), "Lobby loop");
    // This selected area shows its name, whereas the unselected one in the earlier test showed its
    // alias.
    EXPECT_EQ(name->text(), "Lobby loop");

    // The panel's edits leave through the row, queued.
    QMetaObject::invokeMethod(panel, "on_nextPageButton_clicked");
    // Nothing may have been sent yet: the queued connection delivers only once the event loop
    // runs, which the wait below lets it do.
    EXPECT_EQ(updates.count(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return updates.count() >= 1; }, TestPatience::EffectMs));
    EXPECT_EQ(updates.count(), 1);
    EXPECT_EQ(LastSent().pageCommand, 1);

    // 0 is not this row's area, so the panel is hidden and the container shrinks to nothing.
    row.SelectedAreaStateChangedSlot(0);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(container.size(), QSize(0, 0));
    state.selected = false;
    state.currentSelected = false;
    Send(state);
    EXPECT_FALSE(panel->isEnabled());
}

TEST_F(IHAreaPlayStateRowTest, TheSliderTooltipNamesThePlace)
{
    IHAreaStateModel state = RowState();
    state.selected = state.currentSelected = true;
    Send(state);
    // The time in the tooltip comes from the argument, not from the slider, which still stands at
    // 5000: 3000 ms give 00:03.
    row.SliderMouseMoveSlot(3000);
    EXPECT_EQ(slider->toolTip(), "Location: 00:03\nName: Lobby loop\nDuration: 01:05\nCirculation: No");
}

TEST(IHAreaPlayState, RefusesDeferredDeletionAndDeletesItsPanelWhileItExists)
{
    QPointer<IHAreaPlayState> row = new IHAreaPlayState;
    QPointer<IHAreaAttribute> panel = row->GetIHAreaAttribute();
    row->deleteLater();
    // Delivers the pending deletion that deleteLater posted. The row has to survive it; only the
    // direct delete below ends it, and that takes the panel along.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(row.isNull());
    delete row.data();
    EXPECT_TRUE(panel.isNull());

    IHAreaPlayState second;
    {
        // Now the order is reversed: the container deletes the panel first. The row has to notice
        // and return null rather than a dangling pointer, and its own destructor must not delete
        // the panel again.
        QWidget container;
        second.GetIHAreaAttribute()->setParent(&container);
    }
    EXPECT_EQ(second.GetIHAreaAttribute(), nullptr);
}

namespace {

// The context menu's entries by their source text; sub-menus by their title.
QHash<QString, QAction *> MenuEntries(QMenu *menu)
{
    QHash<QString, QAction *> entries;
    for (QAction *action : menu->actions()) {
        // Separators would only add useless keys. Entries with equal text would overwrite each
        // other, so texts have to be unique within a menu.
        if (action->isSeparator())
            continue;
        // For a sub-menu the text is read from the QMenu, not from the action that opens it. Its
        // entries get keys such as "Copy Properties > All", one level deep.
        entries.insert(action->menu() ? action->menu()->title() : action->text(), action);
        if (action->menu())
            for (QAction *inner : action->menu()->actions())
                entries.insert(action->menu()->title() + " > " + inner->text(), inner);
    }
    return entries;
}

// The key names are part of the text, so an entry is found only under its full label, such as "Cut
// Ctrl+X".
const QStringList kTopLevel = {"New Plan",         "Reload",          "Keep ratio",     "Disable stretch",
                               "Reset rotation",   "Reset scale",     "Lock",           "Locate Resource",
                               "Layer Adjustment", "Copy Properties", "Paste Properties", "Cut Ctrl+X",
                               "Clone Ctrl+C",     "Paste Ctrl+V",    "Delete Del",     "Delete all"};

} // namespace

TEST_F(IHAreaPlayStateRowTest, TheMenuFollowsTheLocksTheRatioSettingsAndTheClipboard)
{
    struct Case {
        const char *name;
        bool locked, global;
        int disableStretch, keepRatio;
        // Filled by position. In the cases below {true, false, true} enables "Paste Ctrl+V",
        // {true, true, false} enables "Paste Properties", and {false, true, true} enables neither.
        MouseRightMenuHandleState clipboard;
        QStringList enabled; // "*": every top-level entry
        QStringList checked;
    };
    // Everything except the two paste entries, which depend on the clipboard.
    const QStringList unlocked = {"New Plan", "Reload", "Keep ratio", "Disable stretch", "Reset rotation",
                                  "Reset scale", "Lock", "Locate Resource", "Layer Adjustment", "Copy Properties",
                                  "Cut Ctrl+X", "Clone Ctrl+C", "Delete Del", "Delete all"};
    // An area's own lock leaves the Lock entry usable so that it can be undone, while the global
    // lock disables that one too but still allows pasting an area. With stretching disabled, "Keep
    // ratio" stays checked but can't be changed; the pattern removes just that entry from the
    // list.
    const Case cases[] = {
        {"unlocked, empty clipboard", false, false, 0, 0, {false, false, false}, unlocked, {}},
        {"locked alone", true, false, 0, 0, {false, false, false}, {"Lock"}, {"Lock"}},
        {"global lock, an area of this plan copied", false, true, 0, 0, {true, false, true}, {"Paste Ctrl+V"}, {}},
        {"stretch disabled", false, false, 1, 1, {false, false, false},
         QStringList(unlocked).filter(QRegExp("^(?!Keep ratio$)")), {"Keep ratio", "Disable stretch"}},
        {"an area of this plan copied", false, false, 0, 0, {true, false, true}, unlocked + QStringList{"Paste Ctrl+V"},
         {}},
        {"copies of another plan", false, false, 0, 0, {false, true, true}, unlocked, {}},
        {"properties of this plan copied", true, false, 0, 0, {true, true, false}, {"Lock", "Paste Properties"},
         {"Lock"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One row serves all cases, so each case sets every field it depends on. This also shows
        // that a lock from the case before doesn't stick.
        IHAreaStateModel state = RowState();
        state.locked = c.locked;
        state.globalLocked = c.global;
        state.disableStretch = c.disableStretch;
        state.keepAspectRatio = c.keepRatio;
        Send(state);
        // The menu is asked for again after each state, because that call is what passes in the
        // clipboard flags.
        const QHash<QString, QAction *> entries = MenuEntries(row.GetIHAreaMenu(c.clipboard));
        for (const QString &text : kTopLevel) {
            // Has to stop the test, because looking up a missing key gives a null action that the
            // next lines would use.
            ASSERT_TRUE(entries.contains(text)) << qPrintable(text);
            EXPECT_EQ(entries[text]->isEnabled(), c.enabled.contains(text)) << qPrintable(text);
            EXPECT_EQ(entries[text]->isChecked(), c.checked.contains(text)) << qPrintable(text);
        }
    }
}

TEST_F(IHAreaPlayStateRowTest, EachEntrySendsItsCommand)
{
    Send(RowState());
    QSignalSpy commands(&row, &IHAreaPlayState::ContextMenuItemSignal);
    const QHash<QString, QAction *> entries = MenuEntries(row.GetIHAreaMenu({}));
    // The expected arguments in signal order: area id, command number, text argument, unique id.
    struct Case { const char *entry; QVariantList sent; };
    // "Delete all" is sent for area 0 rather than 7. The unique id accompanies only the copy and
    // paste entries, and the text argument is filled only for the choices below "Copy Properties".
    const Case cases[] = {
        {"Copy Properties > Basic Properties", {7, 26, "1", "uniq-7"}},
        {"Copy Properties > All", {7, 26, "0", "uniq-7"}},
        {"Delete all", {0, 2, QString(), ""}},
        {"New Plan", {7, 23, QString(), ""}},
        {"Lock", {7, 8, QString(), ""}},
        {"Layer Adjustment > Move Down One Level", {7, 6, QString(), ""}},
        {"Paste Properties", {7, 27, QString(), "uniq-7"}},
        {"Paste Ctrl+V", {7, 21, QString(), "uniq-7"}},
        {"Delete Del", {7, 7, QString(), ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        entries[c.entry]->trigger();
        ASSERT_EQ(commands.count(), 1);
        EXPECT_EQ(commands.last(), c.sent);
        // A null and an empty QString compare as equal, so the line above can't tell them apart;
        // this one does.
        EXPECT_EQ(commands.last().at(2).toString().isNull(), c.sent.at(2).toString().isNull());
        commands.clear();
    }
    // Basic Properties was triggered first and All after it, so in the exclusive group only the
    // later one stays checked.
    EXPECT_TRUE(entries["Copy Properties > All"]->isChecked());
    EXPECT_FALSE(entries["Copy Properties > Basic Properties"]->isChecked());
}

TEST_F(IHAreaPlayStateRowTest, TheMenuIsBuiltOnceWithKeysAndNoShortcuts)
{
    QMenu *menu = row.GetIHAreaMenu({});
    // SetUp already ran Init once. A second run must neither replace the menu nor add its entries
    // again.
    row.Init("/library/lobby.lmpr", QSize(0, 48), QSize(64, 36), 7, "uniq-7");
    EXPECT_EQ(row.GetIHAreaMenu({}), menu);
    const QHash<QString, QAction *> entries = MenuEntries(menu);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        SCOPED_TRACE(qPrintable(it.key()));
        // For a sub-menu the translation key sits on the QMenu, not on its action. The cast gives
        // both branches the same type.
        QObject *carrier = it.value()->menu() ? static_cast<QObject *>(it.value()->menu()) : it.value();
        EXPECT_FALSE(carrier->property("trKey").toString().isEmpty());
        // The keys named in labels such as "Cut Ctrl+X" are text only and must not be registered
        // with the action.
        EXPECT_TRUE(it.value()->shortcut().isEmpty());
    }
    QAction *mute = nullptr;
    // Looked up by its key, which doesn't change with the language as the label does.
    for (QAction *action : menu->actions())
        if (action->property("trKey") == "Mute")
            mute = action;
    ASSERT_NE(mute, nullptr);
    EXPECT_TRUE(mute->isCheckable());
    EXPECT_FALSE(mute->isVisible());
    QAction *basic = entries["Copy Properties > Basic Properties"];
    ASSERT_NE(basic->actionGroup(), nullptr);
    EXPECT_TRUE(basic->actionGroup()->isExclusive());
    EXPECT_FALSE(basic->isChecked());
}

TEST_F(IHAreaPlayStateRowTest, ThePanelsLayerButtonsBecomeLayerCommands)
{
    QSignalSpy commands(&row, &IHAreaPlayState::ContextMenuItemSignal);
    QWidget container;
    row.GetIHAreaAttribute()->setParent(&container);
    // Shown so that the simulated mouse click reaches the button.
    container.show();
    QTest::mouseClick(row.GetIHAreaAttribute()->findChild<QToolButton *>("topZOrderBtn"), Qt::LeftButton);
    ASSERT_EQ(commands.count(), 1);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(commands.last(), (QVariantList{7, 3, QString(), ""}));
    // The same area with a value of 1 must not turn into a command, so the count stays at one.
    QMetaObject::invokeMethod(row.GetIHAreaAttribute(), "UpdateAreaLayerSignal", Q_ARG(int, 7), Q_ARG(int, 1));
    EXPECT_EQ(commands.count(), 1);
}

TEST_F(IHAreaPlayStateRowTest, ALanguageChangeRetextsTheMenuAndItsSubMenus)
{
    QMenu *menu = row.GetIHAreaMenu({});
    // Has no translation key, so its text has to survive the language change.
    QAction *extra = menu->addAction("Extra");
    QMenu linked;
    QAction *linkedEntry = linked.addAction("Lock");
    linkedEntry->setProperty("trKey", "Lock");
    // This menu isn't a child of the row's menu; the property is the only way to reach it, and its
    // entry has to be translated all the same.
    extra->setProperty("corvaneMenu", QVariant::fromValue<QObject *>(&linked));
    TableTranslator german("IHAreaPlayState", {{"Layer Adjustment", "Ebenen"},
                                               {"Copy Properties", "Eigenschaften kopieren"},
                                               {"Move To Top Level", "Ganz nach oben"},
                                               {"All", "Alles"},
                                               {"Lock", "Sperren"}});
    QCoreApplication::installTranslator(&german);
    row.UpdateUILang();
    // Removed before the checks: the texts already set stay until the next UpdateUILang.
    QCoreApplication::removeTranslator(&german);
    const QHash<QString, QAction *> entries = MenuEntries(menu);
    EXPECT_TRUE(entries.contains("Ebenen > Ganz nach oben"));
    EXPECT_TRUE(entries.contains("Eigenschaften kopieren > Alles"));
    EXPECT_TRUE(entries.contains("Sperren"));
    EXPECT_EQ(extra->text(), "Extra");
    EXPECT_EQ(linkedEntry->text(), "Sperren");
}

TEST_F(IHAreaPlayStateRowTest, ASourceThatCannotPlaySaysSoInTheOperatorsLanguageAndCountsNoTime)
{
    struct Case {
        Lumo::HSourceState sourceState;
        const char *english;
        const char *chinese;
    };
    const Case cases[] = {
        {Lumo::HSourceState::Missing, "File missing", "文件缺失"},
        {Lumo::HSourceState::Unreadable, "File cannot be read", "文件无法读取"},
        {Lumo::HSourceState::Waiting, "Waiting for the source", "正在等待媒体源"},
        {Lumo::HSourceState::DeviceMissing, "Device missing", "设备缺失"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.english);
        IHAreaStateModel state = RowState();
        Send(state);
        // Each pass first proves that the time was on display, so the message really replaces it.
        ASSERT_EQ(duration->text(), "00:05/01:05");
        state.sourceState = c.sourceState;
        state.position = 9000; // the area's clock runs on; the row does not count it
        Send(state);
        EXPECT_EQ(duration->text(), c.english);
        EXPECT_EQ(slider->value(), 0);
        EXPECT_FALSE(slider->isEnabled());
        {
            ChineseCatalogues chinese;
            ASSERT_TRUE(chinese.loaded);
            row.UpdateUILang();
            EXPECT_EQ(duration->text(), QString::fromUtf8(c.chinese));
        }
        row.UpdateUILang();
        EXPECT_EQ(duration->text(), c.english);
        state.sourceState = Lumo::HSourceState::Playable;
        Send(state);
        // The position is still the 9000 set above, so the row catches up with the area's clock at
        // once instead of resuming at 00:05.
        EXPECT_EQ(duration->text(), "00:09/01:05");
        EXPECT_TRUE(slider->isEnabled());
    }
}
