// The playlist editor: its rows from the list, the picker, moving and deleting
// rows, the shown row's settings, Replace, the name check and what OK writes.
#include "AreaPanelFixtures.h"
#include "ModalDialogs.h"
#include "OrientedJpeg.h"
#include "TestEnvironment.h"
#include "PlaylistEditorFixtures.h"
#include "QtPrinters.h"
#include "ResourceTreeFixtures.h"
#include "TestPatience.h"
#include "ViewMouse.h"

#include "HPlayingListEditDialog.h"

#include "HLanguageHelper.h"

#include "resources/HDocumentPages.h"
#include "resources/HWpsResourceFile.h"

#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <utility>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace PlaylistEditorFixtures;

namespace {

// An editor on a list, the picker offering what the folder holds.
struct Editor {
    // The dialog gets raw pointers to the caller's list and library, and pressing OK changes that
    // same list. The tests therefore declare the folder and the list before the Editor, so that
    // both are still alive when the dialog is destroyed.
    Editor(const Folder &folder, Lumo::HPlayingListResourceFile *list)
        : dialog(nullptr, list, folder.Library(), nullptr, &LoadTimedRow)
    {
    }
    // Finds a child widget by object name and class. The check is an EXPECT because ASSERT's bare
    // return does not compile in a function that returns a value; a wrong name is reported here,
    // with the name, before the caller uses the null pointer.
    template<class T>
    T *W(const char *name)
    {
        T *widget = dialog.findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QTreeWidget *Tree() { return W<QTreeWidget>("treeWidget"); }
    // Null both for an index outside the tree and for a row of another class, because dynamic_cast
    // passes a null pointer through.
    Lumo::HTreeWidgetItem *Row(int index) { return dynamic_cast<Lumo::HTreeWidgetItem *>(Tree()->topLevelItem(index)); }
    QStringList Names()
    {
        QStringList names;
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
            names << Tree()->topLevelItem(i)->text(1);
        return names;
    }
    // The "thumbnail" the row's cell shows; empty without a cell.
    QString CellThumbnail(QTreeWidgetItem *row)
    {
        // The picture lives in a widget placed on column 0, apart from the row's own thumbnail()
        // value. Moving or replacing a row can leave the two out of step, so several tests check
        // both.
        QWidget *cell = Tree()->itemWidget(row, 0);
        auto *label = cell ? cell->findChild<QLabel *>() : nullptr;
        return label ? label->property("thumbnail").toString() : QString();
    }
    // Clicks the row as the operator does.
    void Click(int index)
    {
        // setCurrentItem alone sends no itemClicked, so the signal is emitted by hand. This works
        // without showing the dialog; tests that depend on real mouse routing or focus use
        // ClickRow instead.
        QTreeWidgetItem *row = Tree()->topLevelItem(index);
        Tree()->setCurrentItem(row);
        emit Tree()->itemClicked(row, 1);
    }
    // Looking up QAbstractButton covers push, tool, radio and check buttons alike. click() works
    // on a dialog that was not shown and does nothing on a disabled button.
    void Press(const char *button) { W<QAbstractButton>(button)->click(); }
    // Drags row `from` onto row `onto` with the mouse; the dialog must be shown.
    void Drag(int from, int onto)
    {
        // Both points are taken before the press, while the rows still lie where the indexes say.
        // The dragged row ends at the target's index: in a, b, c, Drag(0, 2) gives b, c, a.
        QTreeWidget *tree = Tree();
        const QPoint start = tree->visualItemRect(Row(from)).center();
        const QPoint end = tree->visualItemRect(Row(onto)).center();
        ViewMouse::Press(tree->viewport(), start);
        ViewMouse::Move(tree->viewport(), end);
        ViewMouse::Release(tree->viewport(), end);
    }

    struct Outcome {
        // A start value that differs from both results the tests expect: 1 for an accepted dialog
        // and 0 for a rejected one.
        int result = -2;
        bool stayedOpen = false;
        QString warning;
    };
    // Runs the editor and presses OK; a dialog that stays open is then closed.
    Outcome PressOk()
    {
        // The order inside the callback matters: visibility and warning are read after the press
        // but before reject(), which hides the dialog. A refused OK thus ends with result 0, the
        // same as a cancelled one, and stayedOpen is what tells them apart.
        Outcome outcome;
        outcome.result = ModalDialogs::ExecWith(dialog, [&] {
            Press("comfirmButton");
            outcome.stayedOpen = dialog.isVisible();
            outcome.warning = W<QLabel>("labelWarn")->text();
            if (outcome.stayedOpen)
                dialog.reject();
        });
        return outcome;
    }
    // Runs the editor, drags row `from` onto row `onto` with the mouse, does
    // what `afterDrop` does and clicks OK as the operator does; returns exec's result.
    int DragThenOk(int from, int onto, const std::function<void()> &afterDrop)
    {
        return ModalDialogs::ExecWith(dialog, [&] {
            // Keyboard input and focus need an active window, so nothing is sent before this wait
            // succeeds. ASSERT_TRUE is allowed here because the lambda returns void; on failure it
            // leaves only the lambda.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, TestPatience::EffectMs));
            Drag(from, onto);
            afterDrop();
            // A mouse click on the button and not click(), so whatever `afterDrop` typed meets the
            // same events as when a user leaves a field and presses OK.
            QTest::mouseClick(W<QPushButton>("comfirmButton"), Qt::LeftButton);
            if (dialog.isVisible())
                dialog.reject();
        });
    }

    // Runs the editor as the operator meets it, shown and active; `operate`
    // gives its input; a dialog still open afterwards is closed. Returns exec's result.
    int Operate(const std::function<void()> &operate)
    {
        // The result is 1 only if `operate` itself got OK accepted. Otherwise the dialog is still
        // open, or was closed as cancelled, and exec returns 0.
        return ModalDialogs::ExecWith(dialog, [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, TestPatience::EffectMs));
            operate();
            if (dialog.isVisible())
                dialog.reject();
        });
    }
    // A click at `pos` of `widget`, sent to the dialog's window, which routes
    // it to whatever lies there.
    void ClickAt(QWidget *widget, QPoint pos)
    {
        // The position is mapped to dialog coordinates because the event goes to the window and
        // not to the widget. If something else covers that point, that other widget gets the
        // click. windowHandle() exists only once the dialog has a native window, so the dialog
        // must have been shown.
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(&dialog, pos));
    }
    void ClickButton(const char *name)
    {
        QWidget *button = W<QWidget>(name);
        ClickAt(button, button->rect().center());
    }
    // visualItemRect is relative to the viewport and not to the tree, whose header would shift the
    // point. The row has to be scrolled into view for the click to reach it.
    void ClickRow(int index) { ClickAt(Tree()->viewport(), Tree()->visualItemRect(Row(index)).center()); }
    // Types into the widget with the focus, key by key.
    void Type(const QString &text)
    {
        // Keys go to the window, which passes them to the focus widget, so a caller must first put
        // the focus where the text belongs. toLatin1() turns a character outside Latin-1 into 0,
        // which limits `text` to Latin-1.
        for (const QChar c : text)
            QTest::keyClick(dialog.windowHandle(), c.toLatin1());
    }
    QString Warning() { return W<QLabel>("labelWarn")->text(); }
    // The resource names of the files the list holds, in its order.
    static QStringList Written(const Lumo::HPlayingListResourceFile &list)
    {
        // Reads data.files, the plain list of paths, and not fileItems. The base name lets the
        // tables of expected results use short resource names such as "clip".
        QStringList written;
        for (const QString &file : list.data.files)
            written << QFileInfo(file).completeBaseName();
        return written;
    }

    HPlayingListEditDialog dialog;
};

// An entry whose values are those the form starts with, so showing it marks nothing.
Lumo::HPlayingListResourceFileItem StartValuesEntry(const QString &file)
{
    // Play duration, opacity and count are all 0 here. A Qt input set to the value it already
    // holds sends no change signal, so showing this entry leaves IsModified() false. The id is
    // "id-0" for every entry built this way.
    Lumo::HPlayingListResourceFileItem entry = Entry(file, 0, 0);
    entry.opacity = 0;
    entry.playTimes = 0;
    return entry;
}

// Showing the rows changes nothing, so OK writes a list only once something
// changed; a new name is a change that leaves every row as it was.
void RenameList(Editor &editor)
{
    // Any legal name other than the "Lobby" that List gives will do. Without such a change OK may
    // find nothing to write and close as cancelled, and the test would then check the unchanged
    // list.
    editor.W<QLineEdit>("nameLineEdit")->setText("Lobby renamed");
}

// A list of three resources of these kinds: a clip, a poster and a menu.
struct ThreeEntries {
    // Rows 0 to 2 get the ids id-0 to id-2 and play for 20, 30 and 40 seconds, so a mixed-up row
    // shows in any of these values. A test that needs the clip to act as a video sets isVideo
    // itself.
    ThreeEntries()
    {
        list = List({Entry(folder.Write({"clip", "video", 1280, 720, 20000}), 0, 20000),
                     Entry(folder.Write({"poster", "image", 1920, 1080}), 1, 30000),
                     Entry(folder.Write({"menu", "WPS", 800, 600}), 2, 40000)});
    }
    // Declared before the list because the constructor writes files through it, and members are
    // destroyed in reverse order, so the list goes first.
    Folder folder;
    std::unique_ptr<Lumo::HPlayingListResourceFile> list;
};

} // namespace

TEST(PlaylistEditor, OpensWithTheLoadableEntriesInOrderAndTheFirstCurrent)
{
    // "gone" is a path where no file was written, so it cannot be loaded and gets no row. Rows and
    // entries therefore differ in index: the poster is entry 2 but row 1.
    Folder folder;
    auto list = List({Entry(folder.Write({"clip", "video", 1280, 720, 20000}), 0, 20000),
                      Entry(folder.PathOf("gone"), 1), Entry(folder.Write({"poster", "image", 640, 480}), 2)});
    list->data.fileItems[0].isVideo = true;
    list->data.fileItems[0].playMode = 1;
    list->data.fileItems[0].playTimes = 3;
    list->data.fileItems[0].fadeIn = 1;
    list->data.fileItems[0].fadeInTime = 2;
    Editor editor(folder, list.get());

    EXPECT_EQ(editor.W<QLineEdit>("nameLineEdit")->text(), "Lobby");
    ASSERT_EQ(editor.Names(), (QStringList{"clip", "poster"}));
    const QTreeWidgetItem *header = editor.Tree()->headerItem();
    EXPECT_EQ((QStringList{header->text(0), header->text(1), header->text(2), header->text(3)}),
              (QStringList{"Thumbnail", "Name", "Resolution", "Type"}));
    EXPECT_EQ(editor.Tree()->columnCount(), 5);

    Lumo::HTreeWidgetItem *clip = editor.Row(0);
    EXPECT_EQ(clip->userData().toString(), folder.PathOf("clip"));
    EXPECT_EQ(clip->text(2), "1280*720");
    EXPECT_EQ(clip->text(3), "video");
    EXPECT_EQ(clip->Id(), "id-0");
    EXPECT_EQ(clip->thumbnail(), folder.ThumbnailOf("clip"));
    EXPECT_EQ(editor.CellThumbnail(clip), folder.ThumbnailOf("clip"));
    EXPECT_TRUE(clip->getIsVideo());
    EXPECT_EQ(clip->playMode(), 1);
    EXPECT_EQ(clip->playTimes(), 3);
    EXPECT_EQ(clip->getFadeInEffect(), 1);
    EXPECT_EQ(clip->getFadeInTime(), 2);
    EXPECT_EQ(editor.Row(1)->text(2), "640*480");

    EXPECT_EQ(editor.Tree()->currentItem(), clip);
    EXPECT_EQ(editor.W<QLabel>("NameLabel")->toolTip(), "clip");
    EXPECT_TRUE(editor.W<QRadioButton>("byCountRadioBtn")->isChecked());
    EXPECT_EQ(editor.W<QSpinBox>("byCountSpinBox")->value(), 3);
    EXPECT_EQ(editor.W<QComboBox>("fadeInComboBox")->currentIndex(), 1);
    // Checked again after the form has been read: filling the radio buttons and spin boxes from a
    // row must not write back through their change signals, or merely opening a list would alter
    // it.
    EXPECT_EQ(clip->playMode(), 1) << "showing a row does not change how it plays";
    EXPECT_EQ(clip->playDuration(), 20000);
}

TEST(PlaylistEditor, ShowsTheClickedRowWithCountControlsOnlyForAVideo)
{
    ThreeEntries three;
    three.list->data.fileItems[0].isVideo = true;
    // 3723004 ms is 1 h (3600000) + 2 min (120000) + 3 s (3000) + 4 ms, so each field of the time
    // box gets a different digit and a swapped field would show.
    three.list->data.fileItems[1].playDuration = 3723004;
    Editor editor(three.folder, three.list.get());
    const QList<QWidget *> countControls = {editor.W<QWidget>("byCountSpinBox"), editor.W<QWidget>("byCountRadioBtn"),
                                            editor.W<QWidget>("labTimes")};

    editor.Click(1);
    // isHidden() is used because the dialog is not shown here: isVisible() would be false for each
    // control whatever its own state, while isHidden() tells whether the control itself was
    // hidden.
    for (QWidget *control : countControls)
        EXPECT_TRUE(control->isHidden()) << control->objectName().toStdString();
    EXPECT_EQ(editor.W<QTimeEdit>("timeEdit")->time(), QTime(1, 2, 3, 4));
    EXPECT_EQ(editor.W<QTimeEdit>("timeEdit")->text(), "01:02:03:004");
    EXPECT_TRUE(editor.W<QRadioButton>("byDurationRadioBtn")->isChecked());
    EXPECT_TRUE(editor.W<QTimeEdit>("timeEdit")->isEnabled());
    EXPECT_FALSE(editor.W<QSpinBox>("byCountSpinBox")->isEnabled());

    editor.Click(0);
    for (QWidget *control : countControls)
        EXPECT_FALSE(control->isHidden()) << control->objectName().toStdString();
    EXPECT_EQ(editor.W<QLabel>("NameLabel")->toolTip(), "clip");

    // Calls the slot by name through Qt's meta-object system with a null row. A slot that cannot
    // be found or called makes invokeMethod return false, which the ASSERT catches.
    ASSERT_TRUE(QMetaObject::invokeMethod(&editor.dialog, "ShowItemInfo", Q_ARG(QTreeWidgetItem *, nullptr),
                                          Q_ARG(int, 0)));
    EXPECT_EQ(editor.W<QLabel>("NameLabel")->toolTip(), "") << "no row: no name";
    // Row 0 is still the tree's current row, so a form that was cleared by resetting its inputs
    // could have written 0 over its opacity. The value must stay at 100.
    EXPECT_EQ(editor.Row(0)->opacity(), 100) << "and nothing else changes";
}

TEST(PlaylistEditor, TheIllegalCharactersAreTheNineOfTheNameRule)
{
    Folder folder;
    auto list = List({});
    Editor editor(folder, list.get());
    // The nine characters are tried alone and then inside a name, so a check of only the first
    // character or of the whole text would fail. The empty string counts as legal here, since
    // emptiness has a check of its own.
    for (const char *text : {"|", ">", "<", "\"", "?", "*", ":", "/", "\\", "Lobby:2", "Hall\\B"})
        EXPECT_TRUE(editor.dialog.HasIllegalCharacter(QString::fromUtf8(text))) << text;
    for (const char *text : {"Lobby2", "abcXYZ0123456789", ""})
        EXPECT_FALSE(editor.dialog.HasIllegalCharacter(QString::fromUtf8(text))) << text;
}

TEST(PlaylistEditor, AddAppendsThePickedResourcesWithNewEntrySettings)
{
    Folder folder;
    folder.Write({"poster", "image"});
    // 12500 ms is the clip's own length and becomes both its duration and its play duration. The
    // poster and the menu have no length and get 60000 ms.
    folder.Write({"clip", "video", 1280, 720, 12500});
    folder.Write({"menu", "WPS"});
    auto list = List({});
    Editor editor(folder, list.get());
    // The helper must exist before the press, because it is what answers the picker that the
    // button opens. It stays in force for later presses, which the second press below relies on.
    Picker picker({"poster", "clip", "menu"});
    editor.Press("AddButton");

    ASSERT_EQ(picker.Runs(), 1);
    ASSERT_EQ(editor.Tree()->topLevelItemCount(), 3);
    EXPECT_TRUE(editor.dialog.IsModified());
    for (int i = 0; i < 3; ++i) {
        Lumo::HTreeWidgetItem *row = editor.Row(i);
        SCOPED_TRACE(row->text(1).toStdString());
        const bool video = row->text(1) == "clip";
        EXPECT_EQ(row->getIsVideo(), video);
        EXPECT_EQ(row->playDuration(), video ? 12500 : 60000);
        EXPECT_EQ(row->duration(), video ? 12500 : 60000);
        EXPECT_EQ(row->opacity(), 100);
        EXPECT_EQ(row->playTimes(), 1);
        EXPECT_EQ(row->playMode(), 0);
        EXPECT_EQ(row->userData().toString(), folder.PathOf(row->text(1)));
        // An added row takes the resource's name as its id, unlike opened entries, which keep the
        // id stored in the list.
        EXPECT_EQ(row->Id(), row->text(1));
        EXPECT_EQ(editor.CellThumbnail(row), folder.ThumbnailOf(row->text(1)));
    }
    EXPECT_EQ(editor.Tree()->currentItem(), editor.Row(2)) << "with no row current the last added one is";

    // The same three resources are picked again and become rows of their own, so a resource may
    // occur more than once. This time a row is current before the press, and adding must not move
    // the highlight away from it.
    editor.Tree()->setCurrentItem(editor.Row(0));
    editor.Press("AddButton");
    EXPECT_EQ(editor.Tree()->topLevelItemCount(), 6);
    EXPECT_EQ(editor.Tree()->currentItem(), editor.Row(0)) << "a current row stays current";
}

// A document without pages (damaged, or not converted yet) is added with a
// notice naming it; one with its pages is added without a word.
TEST(PlaylistEditor, ADocumentWithoutPagesIsAddedWithANoticeNamingIt)
{
    Folder folder;
    const QString page = ResourceTreeFixtures::WriteImage(TestEnvironment::TempRoot(), "page-1", Qt::white);
    // Three ways a document's record can look: no page listed, a page listed whose image file does
    // not exist, and a page that is there. The first two count as having no pages, so the page
    // files themselves must be looked at and not just the list.
    for (const auto &[name, pages] : {std::pair<QString, QStringList>{"damaged report", {}},
                                      {"gone pages", {TestEnvironment::TempRoot() + "/gone-page.png"}},
                                      {"price list", {page}}}) {
        // As a conversion leaves a document's record: its pages in its kind's detail.
        Lumo::HWpsResourceFile record;
        // The record is written, loaded, given its pages and saved over the same path, because the
        // picker and the editor read it from there.
        ASSERT_TRUE(record.Load(folder.Write({name, "WPS"})));
        Lumo::HDocumentPages::Take(record.data, pages);
        ASSERT_TRUE(record.Save(folder.PathOf(name)));
    }
    folder.Write({"poster", "image"});
    auto list = List({});
    Editor editor(folder, list.get());
    QStringList notices;
    {
        // The inner block ends this helper before the second one is made, so the later press is
        // answered by one helper only. The notices are copied out first because they would go with
        // it.
        Picker picker({"poster", "damaged report", "price list", "gone pages"});
        editor.Press("AddButton");
        ASSERT_EQ(picker.Runs(), 1);
        notices = picker.Notices();
    }
    EXPECT_EQ(editor.Tree()->topLevelItemCount(), 4) << "added all the same";
    // Two documents lack pages, yet one notice names both: the messages are gathered over the
    // whole pick and not shown per document.
    ASSERT_EQ(notices.size(), 1);
    const QString notice = notices.first();
    EXPECT_TRUE(notice.contains("These documents have no pages to show")) << notice.toStdString();
    EXPECT_TRUE(notice.contains("damaged report"));
    EXPECT_TRUE(notice.contains("gone pages"));
    EXPECT_FALSE(notice.contains("price list"));
    EXPECT_FALSE(notice.contains("poster"));

    Picker again({"price list", "poster"});
    editor.Press("AddButton");
    EXPECT_TRUE(again.Notices().isEmpty());
}

TEST(PlaylistEditor, ACancelledPickerAddsNothing)
{
    Folder folder;
    folder.Write({"poster"});
    auto list = List({});
    Editor editor(folder, list.get());
    // The second argument makes the picker end as cancelled although a resource is chosen in it,
    // so the test shows that the selection is dropped and not merely empty.
    Picker picker({"poster"}, true);
    editor.Press("AddButton");
    EXPECT_EQ(editor.Tree()->topLevelItemCount(), 0);
    EXPECT_FALSE(editor.dialog.IsModified());
}

TEST(PlaylistEditor, MovingTheOnlyRowDoesNothing)
{
    Folder folder;
    // The start-value entry is needed so the flag is still false after opening; otherwise the last
    // check could not tell a move from the showing of the row.
    auto list = List({StartValuesEntry(folder.Write({"poster"}))});
    Editor editor(folder, list.get());
    ASSERT_FALSE(editor.dialog.IsModified());
    EXPECT_FALSE(editor.dialog.MoveCurrentItem(true));
    EXPECT_FALSE(editor.dialog.MoveCurrentItem(false));
    EXPECT_FALSE(editor.dialog.IsModified());
}

TEST(PlaylistEditor, AMovedRowKeepsItsThumbnailCellAndStaysCurrent)
{
    ThreeEntries three;
    Editor editor(three.folder, three.list.get());
    editor.Tree()->setCurrentItem(editor.Row(1));

    // The argument is the direction: true moves up, false moves down. The return value tells
    // whether the row moved, so a row already at that end gives false.
    EXPECT_TRUE(editor.dialog.MoveCurrentItem(true));
    EXPECT_EQ(editor.Names(), (QStringList{"poster", "clip", "menu"}));
    EXPECT_EQ(editor.Tree()->currentItem(), editor.Row(0));
    EXPECT_EQ(editor.CellThumbnail(editor.Row(0)), three.folder.ThumbnailOf("poster"));
    EXPECT_FALSE(editor.dialog.MoveCurrentItem(true)) << "already first";

    // Two presses take the poster from row 0 to row 2: clip, poster, menu, then clip, menu,
    // poster. The second one moves the right row only if the first left the poster current.
    editor.Press("downButton");
    editor.Press("downButton");
    EXPECT_EQ(editor.Names(), (QStringList{"clip", "menu", "poster"}));
    EXPECT_EQ(editor.CellThumbnail(editor.Row(2)), three.folder.ThumbnailOf("poster"));
    EXPECT_FALSE(editor.dialog.MoveCurrentItem(false)) << "already last";
    EXPECT_TRUE(editor.dialog.IsModified());
}

TEST(PlaylistEditor, DeleteTakesOutTheCurrentRowOnly)
{
    ThreeEntries three;
    Editor editor(three.folder, three.list.get());
    editor.Tree()->setCurrentItem(editor.Row(1));
    editor.Press("deleteButton");
    EXPECT_EQ(editor.Names(), (QStringList{"clip", "menu"}));
    EXPECT_TRUE(editor.dialog.IsModified());
}

TEST(PlaylistEditor, ARightClickedRowThatIsDeletedIsForgottenBeforeTheNextDrag)
{
    ThreeEntries three;
    Editor editor(three.folder, three.list.get());
    // The dialog must be shown, because the row rectangles and the mouse events below depend on a
    // laid-out tree.
    editor.dialog.show();
    auto *tree = dynamic_cast<Lumo::HResourcesTreeWidget *>(editor.Tree());
    ASSERT_NE(tree, nullptr);
    const QPoint poster = tree->visualItemRect(editor.Row(1)).center();
    ViewMouse::Press(tree->viewport(), poster, Qt::RightButton);
    ViewMouse::Release(tree->viewport(), poster, Qt::RightButton);
    ASSERT_EQ(tree->GetRightClickItem(), editor.Row(1));
    // Deleting acts on the current row, while the right click is remembered separately in the
    // tree. Setting the current row makes both point at the poster, so the delete removes exactly
    // the remembered row.
    editor.Tree()->setCurrentItem(editor.Row(1));

    editor.Press("deleteButton");
    // The tree holds a plain pointer to the row. It has to be cleared on deletion, because the
    // next mouse move would otherwise read freed memory.
    EXPECT_EQ(tree->GetRightClickItem(), nullptr);

    // The move below used to look at the deleted row.
    editor.Drag(0, 1);
    EXPECT_EQ(editor.Names(), (QStringList{"menu", "clip"}));
}

TEST(PlaylistEditor, CopyItemColumnsCopiesTextFontAndColours)
{
    QTreeWidget tree;
    // Both items live on the stack and are not put into the tree, so the tree cannot delete them.
    // Columns 1 and 3 carry different attributes, which shows that text, font and both colours are
    // copied column by column.
    QTreeWidgetItem from;
    from.setText(1, "poster");
    from.setText(3, "image");
    QFont bold;
    bold.setBold(true);
    from.setFont(1, bold);
    from.setForeground(1, Qt::red);
    from.setBackground(3, Qt::blue);
    QTreeWidgetItem to;
    HPlayingListEditDialog::CopyItemColumns(&from, &to, nullptr);
    EXPECT_EQ(to.text(1), "") << "nothing without a tree";
    HPlayingListEditDialog::CopyItemColumns(&from, &to, &tree);
    EXPECT_EQ(to.text(1), "poster");
    EXPECT_EQ(to.text(3), "image");
    EXPECT_TRUE(to.font(1).bold());
    EXPECT_EQ(to.foreground(1).color(), QColor(Qt::red));
    EXPECT_EQ(to.background(3).color(), QColor(Qt::blue));
}

TEST(PlaylistEditor, OkWritesTheRowsInListOrderWithCountedVideosAndTheTotal)
{
    Folder folder;
    auto list = List({Entry(folder.Write({"clip", "video", 640, 360, 15000}), 0, 15000),
                      Entry(folder.Write({"poster", "image", 640, 360}), 1, 30000)});
    // These values are set before the editor is built, since the rows are filled from the list
    // when it opens. The changed name further down gives OK something to write.
    Lumo::HPlayingListResourceFileItem &clip = list->data.fileItems[0];
    clip.isVideo = true;
    clip.duration = 15000;
    clip.playMode = 1;
    clip.playTimes = 2;
    clip.fadeOut = 1;
    clip.fadeOutTime = 3;
    list->data.fileItems[1].keepRatio = true;
    list->data.fileItems[1].opacity = 70;
    Editor editor(folder, list.get());
    editor.W<QLineEdit>("nameLineEdit")->setText("Foyer");

    const Editor::Outcome outcome = editor.PressOk();
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(list->name, "Foyer");
    const auto &items = list->data.fileItems;
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].file, folder.PathOf("clip"));
    EXPECT_EQ(items[0].playDuration, 30000) << "two passes of 15 s";
    EXPECT_EQ(items[0].duration, 15000);
    EXPECT_EQ(items[0].playMode, 1);
    EXPECT_EQ(items[0].playTimes, 2);
    EXPECT_TRUE(items[0].isVideo);
    EXPECT_EQ(items[0].fadeOut, 1);
    EXPECT_EQ(items[0].fadeOutTime, 3);
    EXPECT_EQ(items[1].file, folder.PathOf("poster"));
    EXPECT_EQ(items[1].id, "id-1");
    EXPECT_EQ(items[1].playDuration, 30000);
    EXPECT_TRUE(items[1].keepRatio);
    EXPECT_EQ(items[1].opacity, 70);
    EXPECT_EQ(list->data.files, (QStringList{folder.PathOf("clip"), folder.PathOf("poster")}));
    // The total is the sum of the written play times: 2 x 15000 for the counted clip plus 30000
    // for the poster gives 60000. The list's own playDuration is a separate field and stays 0.
    EXPECT_EQ(list->data.duration, 60000);
    EXPECT_EQ(list->data.playDuration, 0);
}

TEST(PlaylistEditor, OnlyAVideoByCountWithALengthPlaysItsLengthTimesTheCount)
{
    // `duration` is the length of the file, `want` the play time written. The count is 3 and the
    // opened play time 7000 in all cases, so only a video by count with a length gives 3 x 20000 =
    // 60000. With length 0 the product would be 0, so the 7000 is kept.
    struct Case {
        const char *name;
        bool video;
        int playMode;
        qint64 duration;
        qint64 want;
    };
    const Case cases[] = {
        {"a video by count", true, 1, 20000, 60000},
        {"a video by count without a length", true, 1, 0, 7000},
        {"a picture by count: the count is ignored", false, 1, 20000, 7000},
        {"a video by duration", true, 0, 20000, 7000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        auto list = List({Entry(folder.Write({"entry", c.video ? "video" : "image"}), 0, 7000)});
        Lumo::HPlayingListResourceFileItem &entry = list->data.fileItems[0];
        entry.isVideo = c.video;
        entry.playMode = c.playMode;
        entry.playTimes = 3;
        entry.duration = c.duration;
        Editor editor(folder, list.get());
        RenameList(editor);
        ASSERT_EQ(editor.PressOk().result, 1);
        EXPECT_EQ(list->data.fileItems[0].playDuration, c.want);
        EXPECT_EQ(list->data.duration, c.want);
    }
}

TEST(PlaylistEditor, AZeroTimeTakesTheDurationTheEntryHadWhenOpened)
{
    Folder folder;
    folder.Write({"menu", "WPS"});
    auto list = List({Entry(folder.Write({"poster"}), 0, 45000)});
    Editor editor(folder, list.get());
    Picker picker({"menu"});
    editor.Press("AddButton");
    ASSERT_EQ(editor.Tree()->topLevelItemCount(), 2);
    for (int row = 0; row < 2; ++row) {
        editor.Click(row);
        // The row itself holds 0 until OK; the fallback is applied only when the list is written.
        // Clicking the row first matters, since the time box writes to the current row.
        editor.W<QTimeEdit>("timeEdit")->setTime(QTime(0, 0));
        EXPECT_EQ(editor.Row(row)->playDuration(), 0);
    }
    ASSERT_EQ(editor.PressOk().result, 1);
    ASSERT_EQ(list->data.fileItems.size(), 2);
    EXPECT_EQ(list->data.fileItems[0].playDuration, 45000);
    EXPECT_EQ(list->data.fileItems[1].playDuration, 0) << "added since: nothing to fall back to";
    // The added entry is saved with 0, but the total still counts 60001 ms for it: 45000 + 60001 =
    // 105001. The entry's field and its share of the total differ on purpose.
    EXPECT_EQ(list->data.duration, 45000 + 60001) << "the list's length, as it plays an entry without a time";
}

TEST(PlaylistEditor, TheListTakesTheResolutionOfItsLargestEntry)
{
    struct Case {
        const char *name;
        QSize first, second;
        bool secondGone;
        QSize want;
    };
    // Largest means by area: 1280 x 720 beats 640 x 480, while 1000 x 500 and 500 x 1000 are both
    // 500000, where the earlier entry wins. A comparison by width or height alone would not see
    // the second pair as a tie.
    const Case cases[] = {
        {"the larger second", {640, 480}, {1280, 720}, false, {1280, 720}},
        {"a tie: the earlier", {1000, 500}, {500, 1000}, false, {1000, 500}},
        {"a missing entry has no size", {640, 480}, {1920, 1080}, true, {640, 480}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        auto list = List({Entry(folder.Write({"one", "image", c.first.width(), c.first.height()}), 0),
                          Entry(folder.Write({"two", "image", c.second.width(), c.second.height()}), 1)});
        Editor editor(folder, list.get());
        // The file is removed after the editor has opened, so its row exists but its record is
        // gone at OK. The result 640 x 480 shows that sizes are read when writing; the size from
        // opening, 1920 x 1080, would have won.
        if (c.secondGone)
            QFile::remove(folder.PathOf("two"));
        RenameList(editor);
        ASSERT_EQ(editor.PressOk().result, 1);
        EXPECT_EQ(QSize(list->data.resolutionWidth, list->data.resolutionHeight), c.want);
        EXPECT_EQ(list->data.fileItems.size(), 2) << "every row is written";
    }
}

// A list of a phone photo whose record was written before orientation was
// read, on its side, and a smaller landscape picture: the photo's row and the
// list's size are as the photo is shown.
TEST(PlaylistEditor, AnEarlierPhotoRecordIsListedAndSizedUpright)
{
    Folder folder;
    const QString photo = TestEnvironment::TempRoot() + "/upright-phone.jpg";
    // EXIF orientation 6 means the picture is shown turned by 90 degrees, so 900 x 600 stored
    // pixels appear as 600 x 900.
    ASSERT_TRUE(OrientedJpeg::Write(photo, QSize(900, 600), 6));
    Lumo::IHResourceFile record;
    // The record claims 900 x 600, as stored, and points at the rotated file. The editor must
    // therefore take the size from the photo's orientation and not trust the record's numbers.
    ASSERT_TRUE(record.Load(folder.Write({"phone", "image", 900, 600})));
    record.data.file = photo;
    ASSERT_TRUE(record.Save(folder.PathOf("phone")));
    auto list = List({Entry(folder.PathOf("phone"), 0), Entry(folder.Write({"hall", "image", 800, 500}), 1)});
    Editor editor(folder, list.get());
    EXPECT_EQ(editor.Row(0)->text(2), "600*900");
    RenameList(editor);
    ASSERT_EQ(editor.PressOk().result, 1);
    // The photo's 540000 pixels beat the hall's 400000 either way round, so it decides the list's
    // size, and the order of width and height shows whether it was taken upright.
    EXPECT_EQ(QSize(list->data.resolutionWidth, list->data.resolutionHeight), QSize(600, 900));
}

TEST(PlaylistEditor, OkWithNothingToWriteClosesAsCancelledAndLeavesTheList)
{
    struct Case {
        const char *name;
        bool withRow;
        QString typed; // into the name field
    };
    const Case cases[] = {
        {"a row showing the start values", true, "Lobby"},
        {"the same name with blanks around it", true, "  Lobby "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        auto list = List({});
        if (c.withRow)
            list->data.fileItems << StartValuesEntry(folder.Write({"poster"}));
        // The serialized text covers the whole list, so the comparison after OK also catches a
        // change in a field that no single check names.
        const QString before = list->Serialize();
        Editor editor(folder, list.get());
        editor.W<QLineEdit>("nameLineEdit")->setText(c.typed);
        EXPECT_EQ(editor.PressOk().result, 0);
        EXPECT_EQ(list->Serialize(), before);
    }
}

TEST(PlaylistEditor, OkOnAListWithoutRowsSaysSoAndStaysOpen)
{
    struct Case {
        const char *name;
        int rows; // in the list when it opens; all are deleted
    };
    for (const Case &c : {Case{"a new list, named", 0}, Case{"every row deleted", 2}}) {
        SCOPED_TRACE(c.name);
        Folder folder;
        auto list = List({});
        for (int i = 0; i < c.rows; ++i)
            list->data.fileItems << Entry(folder.Write({QStringLiteral("poster%1").arg(i)}), i);
        const QString before = list->Serialize();
        Editor editor(folder, list.get());
        // The new name rules out the case where OK closes because nothing changed, so the refusal
        // seen below comes from the missing rows.
        editor.W<QLineEdit>("nameLineEdit")->setText("Renamed");
        for (int i = 0; i < c.rows; ++i) {
            // Row 0 is deleted each time, because the remaining rows move up after every deletion.
            editor.Click(0);
            editor.Press("deleteButton");
        }
        const Editor::Outcome outcome = editor.PressOk();
        EXPECT_TRUE(outcome.stayedOpen);
        EXPECT_EQ(outcome.warning, "Add at least one file to the playlist.");
        // The 0 comes from the helper closing the refused dialog, which is why stayedOpen is
        // checked as well.
        EXPECT_EQ(outcome.result, 0);
        EXPECT_EQ(list->Serialize(), before);
    }
}

TEST(PlaylistEditor, ANameTypedAtOnceTakesThePlaceOfTheProposedOne)
{
    Folder folder;
    auto list = List({Entry(folder.Write({"poster", "image", 640, 480}), 0)});
    // Stands for a name the program proposed. The typed name can replace it without a click or a
    // select-all only if the field has the focus and its whole text is selected on opening.
    list->name = "CompositeResources1";
    Editor editor(folder, list.get());
    editor.dialog.show();
    editor.dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor.dialog, TestPatience::EffectMs));
    auto *name = editor.W<QLineEdit>("nameLineEdit");
    ASSERT_EQ(QApplication::focusWidget(), name);
    // A std::string is looped over because a range-for over the literal itself would also send its
    // closing zero character as a key.
    for (const char key : std::string("Foyer"))
        QTest::keyClick(editor.dialog.windowHandle(), key);
    EXPECT_EQ(name->text(), "Foyer");
}

TEST(PlaylistEditor, AListWhoseFilesAreAllMissingCanBeRenamed)
{
    Folder folder;
    // The only entry has no file, so the tree is empty while the list is not. OK must count this
    // entry as content and accept the new name, instead of asking for at least one file.
    auto list = List({Entry(folder.PathOf("gone"), 0, 7000)});
    Editor editor(folder, list.get());
    ASSERT_TRUE(editor.Names().isEmpty());
    editor.W<QLineEdit>("nameLineEdit")->setText("Foyer");
    ASSERT_EQ(editor.PressOk().result, 1);
    EXPECT_EQ(list->name, "Foyer");
    ASSERT_EQ(list->data.fileItems.size(), 1);
    EXPECT_EQ(list->data.fileItems[0].id, "id-0");
}

TEST(PlaylistEditor, EntriesWhoseFilesAreMissingAreKeptInTheirPlaces)
{
    struct Case {
        const char *name;
        std::function<void(Editor &)> edit;
        QStringList written; // the entries' files, by resource name
    };
    // A missing entry has no row but stays behind the entry it followed. With clip, gone, poster:
    // moving the poster up gives poster, clip, gone, since gone stays after clip; deleting the
    // clip leaves it no predecessor, so it goes to the front.
    const Case cases[] = {
        {"renamed only", [](Editor &) {}, {"clip", "gone", "poster"}},
        {"the poster moved up", [](Editor &e) { e.Click(1); e.Press("upButton"); }, {"poster", "clip", "gone"}},
        {"the row before it deleted", [](Editor &e) { e.Click(0); e.Press("deleteButton"); }, {"gone", "poster"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        auto list = List({Entry(folder.Write({"clip"}), 0, 20000), Entry(folder.PathOf("gone"), 1, 7000),
                          Entry(folder.Write({"poster"}), 2, 30000)});
        list->data.fileItems[1].opacity = 44;
        Editor editor(folder, list.get());
        ASSERT_EQ(editor.Names(), (QStringList{"clip", "poster"}));
        editor.W<QLineEdit>("nameLineEdit")->setText("Foyer");
        // The rows here are clip and poster only, so the indexes in the edits count visible rows:
        // Click(1) is the poster although it is entry 2 of the list.
        c.edit(editor);
        ASSERT_EQ(editor.PressOk().result, 1);
        QStringList written;
        for (const QString &file : list->data.files)
            written << QFileInfo(file).completeBaseName();
        EXPECT_EQ(written, c.written);
        const int gone = c.written.indexOf("gone");
        ASSERT_EQ(list->data.fileItems.size(), c.written.size());
        EXPECT_EQ(list->data.fileItems[gone].id, "id-1");
        EXPECT_EQ(list->data.fileItems[gone].opacity, 44);
        EXPECT_EQ(list->data.fileItems[gone].playDuration, 7000);
        // The missing entry's 7000 ms is part of the sum: 20000 + 7000 + 30000 = 57000, and 37000
        // once the clip is deleted.
        EXPECT_EQ(list->data.duration, c.written.size() == 3 ? 57000 : 37000) << "its time counts";
    }
}

TEST(PlaylistEditor, AMissingEntryFollowsItsNearestSurvivingPredecessor)
{
    struct Case {
        const char *name;
        // Indexes refer to the rows as they are at that moment, and the missing entries are not
        // among them. {0, 0} deletes the clip and then the poster, which has become row 0, and
        // leaves the menu.
        QList<int> deleted; // rows clicked and deleted, in this order
        QStringList written;
    };
    // The list is clip, poster, gone, lost, menu; gone and lost are missing.
    const Case cases[] = {
        {"the row just before deleted", {1}, {"clip", "gone", "lost", "menu"}},
        {"every row before deleted", {0, 0}, {"gone", "lost", "menu"}},
        {"a row after deleted", {2}, {"clip", "poster", "gone", "lost"}},
        {"every row deleted", {0, 0, 0}, {"gone", "lost"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        auto list = List({Entry(folder.Write({"clip"}), 0), Entry(folder.Write({"poster"}), 1),
                          Entry(folder.PathOf("gone"), 2), Entry(folder.PathOf("lost"), 3),
                          Entry(folder.Write({"menu"}), 4)});
        Editor editor(folder, list.get());
        ASSERT_EQ(editor.Names(), (QStringList{"clip", "poster", "menu"}));
        const int result = editor.Operate([&] {
            for (int row : c.deleted) {
                editor.ClickRow(row);
                editor.ClickButton("deleteButton");
            }
            editor.ClickButton("comfirmButton");
        });
        ASSERT_EQ(result, 1);
        EXPECT_EQ(Editor::Written(*list), c.written);
    }
}

TEST(PlaylistEditor, TheEmptyListWarningGoesWhenRowsAreAdded)
{
    struct Case {
        const char *name;
        QString typed; // into the name field before OK
        QString warningAfterAdd;
    };
    const Case cases[] = {
        {"a good name", "Foyer", ""},
        {"a name that breaks the rule", "Foy:er",
         "The Name can not contain these illegal characters | > < \" ? * : / \\"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        for (const char *name : {"poster", "clip", "menu"})
            folder.Write({name});
        auto list = List({});
        Editor editor(folder, list.get());
        Picker picker({"poster", "clip", "menu"});
        editor.Operate([&] {
            editor.ClickAt(editor.W<QLineEdit>("nameLineEdit"), {5, 5});
            // Selecting all text first makes the typed name replace "Lobby" instead of being
            // inserted into it.
            QTest::keyClick(editor.dialog.windowHandle(), Qt::Key_A, Qt::ControlModifier);
            editor.Type(c.typed);
            editor.ClickButton("comfirmButton");
            ASSERT_TRUE(editor.dialog.isVisible());
            // Expected even for "Foy:er", so on OK the check for rows comes before the check of
            // the name.
            EXPECT_EQ(editor.Warning(), "Add at least one file to the playlist.");
            editor.ClickButton("AddButton");
            ASSERT_EQ(picker.Runs(), 1);
            EXPECT_EQ(editor.Names(), (QStringList{"poster", "clip", "menu"}));
            // Adding rows settles only the first warning. The name is then judged afresh, so a bad
            // name brings its own warning at once and a good one leaves the label empty.
            EXPECT_EQ(editor.Warning(), c.warningAfterAdd);
        });
    }
}

TEST(PlaylistEditor, TwoCopiesOfOneResourceKeepTheirOwnDurations)
{
    Folder folder;
    const QString poster = folder.Write({"poster"});
    // Both entries share the file and the id "id-0", so neither can serve as the key for the
    // duration to fall back to. Each row has to carry its own: 20000 for the first and 45000 for
    // the second.
    auto list = List({Entry(poster, 0, 20000), Entry(poster, 0, 45000)});
    Editor editor(folder, list.get());
    for (int row = 0; row < 2; ++row) {
        editor.Click(row);
        editor.W<QTimeEdit>("timeEdit")->setTime(QTime(0, 0));
    }
    ASSERT_EQ(editor.PressOk().result, 1);
    ASSERT_EQ(list->data.fileItems.size(), 2);
    EXPECT_EQ(list->data.fileItems[0].playDuration, 20000);
    EXPECT_EQ(list->data.fileItems[1].playDuration, 45000);
}

TEST(PlaylistEditor, AReplacedRowHasNoOpenedDurationToFallBackTo)
{
    Folder folder;
    folder.Write({"menu", "WPS"});
    auto list = List({Entry(folder.Write({"poster"}), 0, 45000)});
    Editor editor(folder, list.get());
    editor.Click(0);
    Picker picker({"menu"});
    editor.Press("replaceButton");
    // Replacing gave the row 60000 ms, and this sets it to 0. The 45000 belonged to the poster
    // that was replaced, so OK must write 0 and not bring it back for the menu.
    editor.W<QTimeEdit>("timeEdit")->setTime(QTime(0, 0));
    ASSERT_EQ(editor.PressOk().result, 1);
    ASSERT_EQ(list->data.fileItems.size(), 1);
    EXPECT_EQ(list->data.fileItems[0].file, folder.PathOf("menu"));
    EXPECT_EQ(list->data.fileItems[0].playDuration, 0);
}

TEST(PlaylistEditor, ANewNameAloneIsAChangeThatOkChecksAndWrites)
{
    const QString illegal = "The Name can not contain these illegal characters | > < \" ? * : / \\";
    struct Case {
        const char *name;
        QString typed;
        QString written; // the list's name after OK
        QString warning; // empty: accepted
    };
    const Case cases[] = {
        {"a new name", "Foyer", "Foyer", ""},
        {"a new name with blanks around it", " Foyer  ", "Foyer", ""},
        {"an illegal new name", "Foy?er", "Lobby", illegal},
        {"an emptied name", "", "Lobby", "The Name can not be empty."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        auto list = List({StartValuesEntry(folder.Write({"poster", "image", 800, 600}))});
        Editor editor(folder, list.get());
        // Confirms that opening marked nothing, so the typed name is the only change OK can find.
        // It is compared with the list's name at OK and does not depend on a changed row.
        ASSERT_FALSE(editor.dialog.IsModified());
        editor.W<QLineEdit>("nameLineEdit")->setText(c.typed);
        const Editor::Outcome outcome = editor.PressOk();
        EXPECT_EQ(outcome.warning, c.warning);
        EXPECT_EQ(outcome.stayedOpen, !c.warning.isEmpty());
        EXPECT_EQ(outcome.result, c.warning.isEmpty() ? 1 : 0);
        EXPECT_EQ(list->name, c.written);
        if (c.warning.isEmpty()) {
            // The list started without any stored resolution or file paths of its own choosing
            // here, so finding them after OK shows that a rename goes through the full write of
            // rows and size.
            EXPECT_EQ(list->data.files, QStringList{folder.PathOf("poster")}) << "the rows are written as well";
            EXPECT_EQ(QSize(list->data.resolutionWidth, list->data.resolutionHeight), QSize(800, 600));
        }
    }
}

TEST(PlaylistEditor, OkRefusesABadNameAndStaysOpen)
{
    const QString illegal =
        "The Name can not contain these illegal characters | > < \" ? * : / \\";
    const QString tooLong = "The Name cannot exceed the maximum length of 45.";
    struct Case {
        const char *name;
        QString text;
        QString warning; // empty: accepted
    };
    // The first text is 51 characters long and also holds a question mark, so it breaks two rules;
    // the expected warning fixes which check comes first. 46 and 45 characters stand on either
    // side of the limit.
    const Case cases[] = {
        {"illegal before too long", QString(50, 'a') + "?", illegal},
        {"46 characters", QString(46, 'a'), tooLong},
        {"empty", "", "The Name can not be empty."},
        {"45 characters", QString(45, 'a'), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ThreeEntries three;
        const QString before = three.list->Serialize();
        Editor editor(three.folder, three.list.get());
        editor.W<QLineEdit>("nameLineEdit")->setText(c.text);
        const Editor::Outcome outcome = editor.PressOk();
        EXPECT_EQ(outcome.warning, c.warning);
        if (c.warning.isEmpty()) {
            EXPECT_EQ(outcome.result, 1);
            EXPECT_EQ(three.list->name, c.text);
        } else {
            EXPECT_TRUE(outcome.stayedOpen);
            EXPECT_EQ(outcome.result, 0);
            EXPECT_EQ(three.list->Serialize(), before);
        }
    }
}

TEST(PlaylistEditor, TheNameIsCheckedWhileTypingExceptForEmptiness)
{
    ThreeEntries three;
    Editor editor(three.folder, three.list.get());
    QLineEdit *name = editor.W<QLineEdit>("nameLineEdit");
    QLabel *warning = editor.W<QLabel>("labelWarn");
    name->setText(QString(46, 'a'));
    EXPECT_EQ(warning->text(), "The Name cannot exceed the maximum length of 45.");
    name->setText("a:b");
    EXPECT_TRUE(warning->text().startsWith("The Name can not contain these illegal characters "));
    // An empty field clears the earlier warning instead of raising one, so someone who empties it
    // to type a new name is not interrupted. Only OK, pressed below, reports the empty name.
    name->setText("");
    EXPECT_EQ(warning->text(), "");
    EXPECT_EQ(editor.PressOk().warning, "The Name can not be empty.");
}

TEST(PlaylistEditor, TheCountBoxAtZeroChoosesByCountButKeepsTheCount)
{
    ThreeEntries three;
    three.list->data.fileItems[0].isVideo = true;
    three.list->data.fileItems[0].playTimes = 4;
    Editor editor(three.folder, three.list.get());
    // The row has a count of 4, so this is a change. Zero selects the radio button and marks the
    // list as modified, but it is not stored as the count, which stays at 4.
    editor.W<QSpinBox>("byCountSpinBox")->setValue(0);
    EXPECT_TRUE(editor.W<QRadioButton>("byCountRadioBtn")->isChecked());
    EXPECT_TRUE(editor.dialog.IsModified());
    EXPECT_EQ(editor.Row(0)->playTimes(), 4);
    editor.W<QSpinBox>("byCountSpinBox")->setValue(6);
    EXPECT_EQ(editor.Row(0)->playTimes(), 6);
    EXPECT_EQ(editor.Row(0)->playMode(), 0) << "only typing into the box switches the mode";

    // The zero above had already checked this radio button without touching the row's mode. It is
    // the click that stores mode 1, and that also disables the time box.
    editor.Press("byCountRadioBtn");
    EXPECT_EQ(editor.Row(0)->playMode(), 1);
    EXPECT_FALSE(editor.W<QTimeEdit>("timeEdit")->isEnabled());
    editor.Press("byDurationRadioBtn");
    EXPECT_EQ(editor.Row(0)->playMode(), 0);
    // Switching to count and back must not lose the play time set for the row.
    EXPECT_EQ(editor.Row(0)->playDuration(), 20000);
}

TEST(PlaylistEditor, FadeTimeTextsStoreWholeSecondsAndNeverANegative)
{
    struct Case {
        const char *text;
        int want;
    };
    for (const char *box : {"fadeInTime", "fadeOutTime"}) {
        // The row starts with 2 seconds, so the outcomes can be told apart: an empty or unreadable
        // text stores 0, "3" stores 3, and "-1" is refused and leaves the 2.
        for (const Case &c : {Case{"", 0}, Case{"3", 3}, Case{"x", 0}, Case{"-1", 2}}) {
            SCOPED_TRACE(std::string(box) + " '" + c.text + "'");
            ThreeEntries three;
            three.list->data.fileItems[0].fadeInTime = 2;
            three.list->data.fileItems[0].fadeOutTime = 2;
            Editor editor(three.folder, three.list.get());
            // The signal is raised by name with the raw text, because the spin box would not
            // itself produce a text such as "x". Q_ARG builds a QString from it, and only the
            // handler behind the signal is tested.
            QMetaObject::invokeMethod(editor.W<QSpinBox>(box), "textChanged", Q_ARG(QString, c.text));
            Lumo::HTreeWidgetItem *row = editor.Row(0);
            EXPECT_EQ(QString(box) == "fadeInTime" ? row->getFadeInTime() : row->getFadeOutTime(), c.want);
        }
    }
}

TEST(PlaylistEditor, EachSettingGoesToTheCurrentRowOnly)
{
    ThreeEntries three;
    Editor editor(three.folder, three.list.get());
    editor.Click(1);
    // Chosen by the shown text, so this also depends on the English labels; the stored effect is
    // the number 1, as checked below.
    editor.W<QComboBox>("fadeInComboBox")->setCurrentText("Fade In");
    editor.W<QComboBox>("fadeOutComboBox")->setCurrentText("Fade Out");
    editor.W<QSpinBox>("opacitySpinBox")->setValue(35);
    editor.Press("keepRatioCheckBox");
    // 1 min 30 s is stored in milliseconds: 90000.
    editor.W<QTimeEdit>("timeEdit")->setTime(QTime(0, 1, 30));
    Lumo::HTreeWidgetItem *poster = editor.Row(1);
    EXPECT_EQ(poster->getFadeInEffect(), 1);
    EXPECT_EQ(poster->getFadeOutEffect(), 1);
    EXPECT_EQ(poster->opacity(), 35);
    EXPECT_TRUE(poster->keepRatio());
    EXPECT_EQ(poster->playDuration(), 90000);
    for (int other : {0, 2}) {
        EXPECT_EQ(editor.Row(other)->getFadeInEffect(), 0);
        EXPECT_EQ(editor.Row(other)->opacity(), 100);
        EXPECT_FALSE(editor.Row(other)->keepRatio());
    }
}

TEST(PlaylistEditor, SettingsWithoutACurrentRowChangeNothing)
{
    Folder folder;
    auto list = List({});
    Editor editor(folder, list.get());
    // With an empty tree there is no row to write to. The handlers still run, and they must
    // neither set the modified flag nor, for the count box, switch the radio button as they do
    // when a row is current.
    editor.W<QSpinBox>("opacitySpinBox")->setValue(40);
    editor.W<QSpinBox>("byCountSpinBox")->setValue(3);
    editor.W<QComboBox>("fadeInComboBox")->setCurrentIndex(1);
    EXPECT_FALSE(editor.dialog.IsModified());
    EXPECT_FALSE(editor.W<QRadioButton>("byCountRadioBtn")->isChecked());
}

// Whatever moves the highlight, the form shows the highlighted entry, and a
// duration typed next goes to it and to no other.
TEST(PlaylistEditor, TheFormFollowsTheHighlightAndEditsTheEntryItShows)
{
    struct Case {
        const char *name;
        int clicked;
        std::function<void(Editor &)> move;
        QString shown;
    };
    // Returns a callable that holds the key by value, so it can sit in the table and run later,
    // once the editor exists. The key goes to the window and reaches the tree because ClickRow has
    // given it the focus.
    const auto key = [](Qt::Key k) {
        return [k](Editor &editor) { QTest::keyClick(editor.dialog.windowHandle(), k); };
    };
    const auto button = [](const char *name) { return [name](Editor &editor) { editor.ClickButton(name); }; };
    // After a deletion the highlight goes to the row that moves into the gap, so deleting p2 shows
    // p3. Deleting the last row, p4, falls back to the one above, again p3. A moved row stays
    // highlighted itself.
    const Case cases[] = {
        {"Home", 3, key(Qt::Key_Home), "p1"},
        {"Down twice", 0, [key](Editor &editor) { key(Qt::Key_Down)(editor); key(Qt::Key_Down)(editor); }, "p3"},
        {"delete", 1, button("deleteButton"), "p3"},
        {"delete the last row", 3, button("deleteButton"), "p3"},
        {"move up", 2, button("upButton"), "p3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        QList<Lumo::HPlayingListResourceFileItem> entries;
        // The size is read before the entry is appended, so p1 gets index 0 and 10000 ms, p2 index
        // 1 and 20000 ms, up to p4 with 40000. The number in the name thus gives the opened
        // duration.
        for (const char *name : {"p1", "p2", "p3", "p4"})
            entries << Entry(folder.Write({name}), entries.size(), 10000 * (entries.size() + 1));
        auto list = List(entries);
        Editor editor(folder, list.get());
        editor.Operate([&] {
            editor.ClickRow(c.clicked);
            c.move(editor);
            QTreeWidgetItem *current = editor.Tree()->currentItem();
            ASSERT_NE(current, nullptr);
            EXPECT_EQ(current->text(1), c.shown);
            EXPECT_EQ(editor.W<QLabel>("NameLabel")->toolTip(), c.shown);
            const qint64 shownMs = dynamic_cast<Lumo::HTreeWidgetItem *>(current)->playDuration();
            // Compared before typing, to show that the box followed the highlight and does not
            // still hold the time of the row clicked first.
            EXPECT_EQ(editor.W<QTimeEdit>("timeEdit")->time(), QTime(0, 0).addMSecs(int(shownMs)));
            EXPECT_TRUE(AreaPanelFixtures::Type(editor.W<QTimeEdit>("timeEdit"), "00:00:07:000"));
        });
        for (int i = 0; i < editor.Tree()->topLevelItemCount(); ++i) {
            Lumo::HTreeWidgetItem *row = editor.Row(i);
            // Takes the digit from the name: "p2" gives 2 and so 20000 ms. All remaining rows are
            // checked, since a stale target would show as 7000 on a wrong row.
            const int opened = row->text(1).mid(1).toInt();
            EXPECT_EQ(row->playDuration(), row->text(1) == c.shown ? 7000 : 10000 * opened) << row->text(1).toStdString();
        }
    }
}

TEST(PlaylistEditor, TheSectionButtonsFoldAndUnfoldTheirSections)
{
    Folder folder;
    auto list = List({});
    Editor editor(folder, list.get());
    for (const auto &section : {std::make_pair("basicAttrButton", "basicAttrWidget"),
                                std::make_pair("playAttrButton", "playAttrWidget")}) {
        // One press folds and the next unfolds, so the sections start open. isHidden() is used
        // again because the dialog is not shown.
        editor.Press(section.first);
        EXPECT_TRUE(editor.W<QWidget>(section.second)->isHidden());
        editor.Press(section.first);
        EXPECT_FALSE(editor.W<QWidget>(section.second)->isHidden());
    }
}

TEST(PlaylistEditor, ReplaceMakesTheCurrentRowTheOnePickedResource)
{
    ThreeEntries three;
    three.folder.Write({"banner", "image", 1024, 768});
    // These settings all differ from those of a new entry, so the checks below show that Replace
    // resets them and does not just swap the file. The opacity of 100 is the same before and
    // after.
    three.list->data.fileItems[1].keepRatio = true;
    three.list->data.fileItems[1].fadeIn = 1;
    three.list->data.fileItems[1].fadeInTime = 2;
    three.list->data.fileItems[1].playMode = 1;
    three.list->data.fileItems[1].playTimes = 5;
    Editor editor(three.folder, three.list.get());
    editor.Click(1);
    Picker picker({"banner"});
    editor.Press("replaceButton");

    Lumo::HTreeWidgetItem *row = editor.Row(1);
    EXPECT_EQ(row->userData().toString(), three.folder.PathOf("banner"));
    EXPECT_EQ(row->Id(), "banner");
    EXPECT_EQ(row->text(1), "banner");
    EXPECT_EQ(row->text(2), "1024*768") << "the picked row's columns";
    EXPECT_EQ(row->opacity(), 100);
    EXPECT_FALSE(row->keepRatio());
    EXPECT_EQ(row->playMode(), 0);
    EXPECT_EQ(row->playTimes(), 1);
    EXPECT_EQ(row->getFadeInEffect(), 0);
    EXPECT_EQ(row->getFadeInTime(), 0);
    EXPECT_EQ(row->playDuration(), 60000);
    EXPECT_EQ(editor.CellThumbnail(row), three.folder.ThumbnailOf("banner"));
    EXPECT_EQ(row->thumbnail(), three.folder.ThumbnailOf("banner"));
    EXPECT_EQ(editor.W<QLabel>("NameLabel")->toolTip(), "banner");
    EXPECT_TRUE(editor.dialog.IsModified());

    // Dragged afterwards, the row still shows the picked resource's picture.
    editor.dialog.show();
    // A drop builds the row's cell again from the thumbnail stored in the row. If Replace had
    // updated only the visible cell, the poster's picture would come back here.
    editor.Drag(1, 2);
    Lumo::HTreeWidgetItem *moved = editor.Row(2);
    ASSERT_EQ(moved->text(1), "banner");
    EXPECT_EQ(editor.CellThumbnail(moved), three.folder.ThumbnailOf("banner"));
}

TEST(PlaylistEditor, ReplaceTimesAVideoByItsLengthAndOtherKindsByTheDefault)
{
    struct Case {
        const char *name;
        QString type;
        qint64 length;
        int ms;             // the row's duration and play duration
        qint64 threeRounds; // written for the entry played three times by count
    };
    // A video of unknown length gets the default 60000 ms as its duration too, so playing by count
    // still has something to multiply: 3 x 60000 = 180000. For a picture the count has no effect,
    // and 60000 is written.
    const Case cases[] = {
        {"a video", "video", 20000, 20000, 60000},
        {"a video of unknown length", "video", 0, 60000, 180000},
        {"a picture: the count is ignored", "image", 0, 60000, 60000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ThreeEntries three;
        three.folder.Write({"reel", c.type, 1280, 720, c.length});
        Editor editor(three.folder, three.list.get());
        editor.Click(1);
        Picker picker({"reel"});
        editor.Press("replaceButton");
        Lumo::HTreeWidgetItem *row = editor.Row(1);
        ASSERT_EQ(row->text(1), "reel");
        EXPECT_EQ(row->getIsVideo(), c.type == "video");
        EXPECT_EQ(row->duration(), c.ms);
        EXPECT_EQ(row->playDuration(), c.ms);
        // The count is set before the mode is switched, so the row holds 3 when the press stores
        // mode 1. OK then works out the play time from the duration set by Replace.
        editor.W<QSpinBox>("byCountSpinBox")->setValue(3);
        editor.Press("byCountRadioBtn");
        ASSERT_EQ(editor.PressOk().result, 1);
        EXPECT_EQ(three.list->data.fileItems[1].playDuration, c.threeRounds);
    }
}

TEST(PlaylistEditor, ReplaceNeedsExactlyOnePickedNamedResource)
{
    struct Case {
        const char *name;
        QStringList picked;
    };
    const Case cases[] = {
        {"nothing picked", {}},
        {"two picked", {"banner", "clip"}},
        {"a nameless resource", {""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ThreeEntries three;
        three.folder.Write({"banner"});
        // Writes a resource whose name is empty, so the last case picks one existing item and is
        // refused for its missing name and not for the number picked.
        three.folder.Write({""});
        Editor editor(three.folder, three.list.get());
        editor.Click(1);
        const QString file = editor.Row(1)->userData().toString();
        // Kept for comparison instead of expecting false, because these entries do not have the
        // values the form starts with. What counts is that a refused Replace leaves the flag as it
        // was.
        const bool modifiedBefore = editor.dialog.IsModified();
        Picker picker(c.picked);
        editor.Press("replaceButton");
        EXPECT_EQ(picker.Runs(), 1);
        EXPECT_EQ(editor.Row(1)->userData().toString(), file);
        EXPECT_EQ(editor.Row(1)->text(1), "poster");
        EXPECT_EQ(editor.dialog.IsModified(), modifiedBefore);
    }
}

TEST(PlaylistEditor, ADraggedRowKeepsEveryValueAndTheModifiedFlag)
{
    Folder folder;
    // The first row is the one shown on opening, so it has to be the start-value entry; the flag
    // would otherwise not be sure to be false before the drag.
    auto list = List({StartValuesEntry(folder.Write({"menu", "WPS"})),
                      Entry(folder.Write({"clip", "video", 1280, 720}), 1), Entry(folder.Write({"poster"}), 2)});
    Lumo::HPlayingListResourceFileItem &clip = list->data.fileItems[1];
    // Each value differs from a new entry's, because the row that lands may not be the same
    // object: any field missed while it is carried over would show up as a default below.
    clip.isVideo = true;
    clip.duration = 20000;
    clip.playDuration = 20000;
    clip.playMode = 1;
    clip.playTimes = 3;
    clip.opacity = 55;
    clip.keepRatio = true;
    clip.fadeIn = 1;
    clip.fadeInTime = 2;
    clip.fadeOut = 1;
    clip.fadeOutTime = 4;
    Editor editor(folder, list.get());
    editor.dialog.show();
    ASSERT_FALSE(editor.dialog.IsModified());
    editor.Drag(1, 2);

    ASSERT_EQ(editor.Names(), (QStringList{"menu", "poster", "clip"}));
    Lumo::HTreeWidgetItem *moved = editor.Row(2);
    EXPECT_EQ(moved->userData().toString(), folder.PathOf("clip"));
    EXPECT_EQ(moved->text(3), "video");
    EXPECT_EQ(moved->text(2), "1280*720");
    EXPECT_EQ(moved->Id(), "id-1");
    EXPECT_TRUE(moved->getIsVideo());
    EXPECT_EQ(moved->duration(), 20000);
    EXPECT_EQ(moved->playDuration(), 20000);
    EXPECT_EQ(moved->playMode(), 1);
    EXPECT_EQ(moved->playTimes(), 3);
    EXPECT_EQ(moved->opacity(), 55);
    EXPECT_TRUE(moved->keepRatio());
    EXPECT_EQ(moved->getFadeInEffect(), 1);
    EXPECT_EQ(moved->getFadeInTime(), 2);
    EXPECT_EQ(moved->getFadeOutEffect(), 1);
    EXPECT_EQ(moved->getFadeOutTime(), 4);
    EXPECT_EQ(moved->thumbnail(), folder.ThumbnailOf("clip"));
    EXPECT_EQ(editor.CellThumbnail(moved), folder.ThumbnailOf("clip"));
    // A drag does not set the flag, although the order has changed. OK notices the new order by
    // other means, which the test of a drag alone relies on.
    EXPECT_FALSE(editor.dialog.IsModified());
}

TEST(PlaylistEditor, TheDroppedRowIsShownAndTakesTheNextEdit)
{
    Folder folder;
    QList<Lumo::HPlayingListResourceFileItem> entries;
    for (const char *name : {"a", "b", "c"})
        entries << Entry(folder.Write({name}), entries.size());
    // Different opacities tell which entry the form shows and which one the typed value reaches:
    // after the drop, 40 must be shown for a, and 17 must go to a while b keeps 60.
    entries[0].opacity = 40;
    entries[1].opacity = 60;
    entries[2].opacity = 80;
    auto list = List(entries);
    Editor editor(folder, list.get());
    const int result = editor.DragThenOk(0, 2, [&] {
        ASSERT_EQ(editor.Names(), (QStringList{"b", "c", "a"}));
        EXPECT_EQ(editor.Tree()->currentItem(), editor.Row(2));
        EXPECT_EQ(editor.W<QLabel>("NameLabel")->toolTip(), "a");
        EXPECT_EQ(editor.W<QSpinBox>("opacitySpinBox")->value(), 40);
        EXPECT_TRUE(AreaPanelFixtures::Type(editor.W<QSpinBox>("opacitySpinBox"), "17"));
    });
    ASSERT_EQ(result, 1);
    ASSERT_EQ(list->data.fileItems.size(), 3);
    EXPECT_EQ(list->data.fileItems[0].file, folder.PathOf("b"));
    EXPECT_EQ(list->data.fileItems[0].opacity, 60) << "the row that became current on the drop";
    EXPECT_EQ(list->data.fileItems[2].file, folder.PathOf("a"));
    EXPECT_EQ(list->data.fileItems[2].opacity, 17);
}

TEST(PlaylistEditor, ADragAloneIsSavedByOk)
{
    Folder folder;
    QList<Lumo::HPlayingListResourceFileItem> entries;
    // The entries share the id "id-0" and all their settings and differ only in the file, so OK
    // has nothing but the order of the rows to recognise the change by.
    for (const char *name : {"a", "b", "c"})
        entries << StartValuesEntry(folder.Write({name}));
    auto list = List(entries);
    Editor editor(folder, list.get());
    ASSERT_FALSE(editor.dialog.IsModified());
    const int result = editor.DragThenOk(0, 2, [&] {
        ASSERT_EQ(editor.Names(), (QStringList{"b", "c", "a"}));
        EXPECT_FALSE(editor.dialog.IsModified()) << "a move changes no setting";
    });
    ASSERT_EQ(result, 1);
    ASSERT_EQ(list->data.fileItems.size(), 3);
    EXPECT_EQ(list->data.fileItems[0].file, folder.PathOf("b"));
    EXPECT_EQ(list->data.fileItems[1].file, folder.PathOf("c"));
    EXPECT_EQ(list->data.fileItems[2].file, folder.PathOf("a"));
}

TEST(PlaylistEditor, TheShownNameTakesHalfTheDialogLessTheReplaceButton)
{
    Folder folder;
    const QString longName = "A very long name of a resource that no label of half the editor can show";
    auto list = List({Entry(folder.Write({longName}), 0)});
    Editor editor(folder, list.get());
    editor.dialog.show();
    QCoreApplication::processEvents();
    // 0: as first shown, before any resize.
    for (int width : {0, 800, 1100}) {
        if (width > 0)
            editor.dialog.resize(width, 743);
        // Lets the pending resize and layout events run, so the widths read below are the final
        // ones.
        QCoreApplication::processEvents();
        QLabel *name = editor.W<QLabel>("NameLabel");
        // Half the dialog without its left margin, less the Replace button, in whole pixels. With
        // a left margin of 0 and a button 40 wide, for example, a dialog of 1100 leaves 510 for
        // the name.
        const int want = (editor.dialog.width() - editor.dialog.contentsMargins().left()) / 2 -
                         editor.W<QToolButton>("replaceButton")->width();
        EXPECT_EQ(name->width(), want) << width;
        EXPECT_EQ(name->toolTip(), longName);
        // U+2026 is the ellipsis that ends a shortened text. The tooltip keeps the full name,
        // which is why other tests read the shown name from there.
        EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
        EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width());
    }
}

TEST(PlaylistEditor, ShowsItsTextsInChinese)
{
    Lumo::HLanguageHelper *language = Lumo::HLanguageHelper::GetInstance();
    language->SetTranslationFolder(TestEnvironment::AppDir() + "/translations");
    // The language is set before the editor is built, so the texts are already translated when its
    // widgets get them. The warning is made later, while typing, and is checked separately for
    // that reason.
    ASSERT_TRUE(language->SetLanguage("zh_CN"));
    {
        Folder folder;
        auto list = List({});
        Editor editor(folder, list.get());
        EXPECT_EQ(editor.W<QRadioButton>("byDurationRadioBtn")->text(), QString::fromUtf8("按时长"));
        EXPECT_EQ(editor.W<QToolButton>("basicAttrButton")->text(), QString::fromUtf8("基本属性"));
        EXPECT_EQ(editor.Tree()->headerItem()->text(0), QString::fromUtf8("缩略图"));
        editor.W<QLineEdit>("nameLineEdit")->setText("a?b");
        EXPECT_EQ(editor.W<QLabel>("labelWarn")->text(),
                  QString::fromUtf8("名称不能包含以下非法字符 | > < \" ? * : / \\"));
    }
    // The language belongs to a single shared object and outlives this test, while other tests in
    // the same process compare English texts. The block above ends first, so no editor is open
    // during the switch.
    language->SetLanguage("en");
}
