/*
 * Checks the entry that shows one plan: picture, elided name, play and delete buttons, check mark
 * and context menu. The entry works on a plan record it gets by pointer. Gestures leave it as
 * signals carrying that record or its id, while RenamePlan and RefreshPlanUISlot change the
 * record's name and the label. Child widgets are found by object name, the check mark by its style
 * sheet. Pictures are written to the test's temporary folder, so the expected colours and sizes
 * are known.
 */
#include "HPlanImageButton.h"
#include "HPlanItemWidget.h"
#include "HProgramPlan.h"
#include "HStringHelper.h"

#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QSize EntrySize(200, 163);
const QSize PictureSize(196, 136);
// Has to be wider than 200 pixels in the label's font, or nothing would be elided; the test that
// uses it asserts this first.
const QString LongName = "The lobby screens during the spring sale, ground floor and mezzanine";

// A 300 x 100 picture: red left half, blue right half.
QString WritePicture(const QString &name)
{
    // Two colours side by side let a test see whether the picture reaches both ends, and 3:1 is
    // far enough from the entry's picture area to expose a kept aspect ratio.
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 150; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    const QString path = QDir(TestEnvironment::TempRoot()).filePath(name);
    image.save(path, "PNG");
    return path;
}

// Holds the plan record that the entries point to. The entries are locals of the test body, so
// they are gone before the record is destroyed.
class HPlanItemWidgetTest : public ::testing::Test
{
protected:
    HPlanItemWidgetTest()
    {
        plan.name = "Morning";
        plan.thumbnail = WritePicture("morning.lmp.png");
    }

    // The shown name is passed apart from the record: Make("Evening") still points to the plan
    // named "Morning".
    std::unique_ptr<HPlanItemWidget> Make(const QString &name, bool checked = false)
    {
        return std::make_unique<HPlanItemWidget>(EntrySize, PictureSize, plan.thumbnail, name, &plan, checked,
                                                 nullptr);
    }

    static QLabel *NameLabel(QWidget &entry) { return entry.findChild<QLabel *>("labelName"); }
    static HPlanImageButton *Picture(QWidget &entry) { return entry.findChild<HPlanImageButton *>("label"); }
    static QToolButton *PlayButton(QWidget &entry) { return entry.findChild<QToolButton *>("PlanPlayBtn"); }
    static QLabel *CheckMark(QWidget &entry)
    {
        // Only direct children are searched, so labels nested deeper in the entry cannot be taken
        // for the mark. Gives null when no style sheet names checked.svg.
        for (QLabel *label : entry.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (label->styleSheet().contains("checked.svg"))
                return label;
        }
        return nullptr;
    }
    static QMenu *Menu(QWidget &entry) { return entry.findChild<QMenu *>(); }

    // The records a signal carried, in order (the record type is no Qt meta type).
    template<class Signal>
    static std::shared_ptr<QList<HProgramPlan *>> Record(HPlanItemWidget &entry, Signal signal)
    {
        // The list is shared between the connection and the test, so it stays valid whichever of
        // the two ends first. The entry is the context object, so the connection ends with it.
        auto carried = std::make_shared<QList<HProgramPlan *>>();
        QObject::connect(&entry, signal, &entry, [carried](HProgramPlan *record) { carried->append(record); });
        return carried;
    }

    HProgramPlan plan;
};

} // namespace

TEST_F(HPlanItemWidgetTest, MenuHoldsPlayRenameUpdateDeleteInThatOrder)
{
    auto entry = Make("Morning");
    QStringList texts;
    for (QAction *action : Menu(*entry)->actions())
        texts << action->text();
    EXPECT_EQ(texts, QStringList({"Play", "Rename F2", "Update", "Delete Del"}));
    // "F2" and "Del" are only part of the texts; the actions themselves must not register a
    // shortcut.
    for (QAction *action : Menu(*entry)->actions())
        EXPECT_TRUE(action->shortcut().isEmpty()) << qPrintable(action->text());
}

TEST_F(HPlanItemWidgetTest, RightClickOpensTheMenuAtThePointer)
{
    auto entry = Make("Morning");
    entry->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(entry.get(), TestPatience::EffectMs));
    // Differs from the default (0, 0) of `pointer`, so the comparison at the end fails if the menu
    // never opens.
    QPoint shownAt(-1, -1);
    QPoint pointer;
    // The menu blocks the emit below until it closes, so the timer has to look at it from inside
    // the menu's event loop.
    QTimer::singleShot(0, entry.get(), [&] {
        QWidget *popup = QApplication::activePopupWidget();
        if (popup == Menu(*entry)) {
            shownAt = popup->pos();
            pointer = QCursor::pos();
        }
        // Closes whichever popup is up, even an unexpected one, so that the emit can return.
        if (popup)
            popup->close();
    });
    // The request's point is far from the pointer: the menu follows the pointer.
    emit entry->customContextMenuRequested(QPoint(150, 150));
    EXPECT_EQ(shownAt, pointer);
}

TEST_F(HPlanItemWidgetTest, GesturesBecomeSignalsWithThePlan)
{
    auto entry = Make("Morning");
    auto playing = Record(*entry, &HPlanItemWidget::SetPlayingPlanSignal);
    auto updating = Record(*entry, &HPlanItemWidget::UpdatePlanSignal);
    QSignalSpy deleting(entry.get(), &HPlanItemWidget::DeletePlan);
    QSignalSpy renaming(entry.get(), &HPlanItemWidget::ShowInputPlanNameDialogSignal);
    // Indexes follow the menu order: 0 play, 1 rename, 2 update, 3 delete.
    const QList<QAction *> actions = Menu(*entry)->actions();

    PlayButton(*entry)->click();
    // The whole list is compared, so a button connected twice would fail here with two records.
    EXPECT_EQ(*playing, QList<HProgramPlan *>{&plan}) << "one click, one play";
    PlayButton(*entry)->click();
    EXPECT_EQ(playing->size(), 2);
    actions[0]->trigger();
    EXPECT_EQ(playing->size(), 3);

    actions[1]->trigger();
    ASSERT_EQ(renaming.count(), 1);
    // The arguments are the type 1, the plan's id and its current name.
    EXPECT_EQ(renaming.at(0), (QList<QVariant>{1, plan.id, "Morning"}));
    actions[2]->trigger();
    EXPECT_EQ(*updating, QList<HProgramPlan *>{&plan});

    actions[3]->trigger();
    // The menu action came first, so index 1 below belongs to this button; both ways must send the
    // same id.
    entry->findChild<QToolButton *>("toolButtonDelete")->click();
    ASSERT_EQ(deleting.count(), 2);
    EXPECT_EQ(deleting.at(1).at(0).toString(), plan.id);
}

TEST_F(HPlanItemWidgetTest, OnlyAPlainLeftDoubleClickAsksForARename)
{
    // `button` is the one that caused the event, `held` all those down at that time. A left double
    // click with the right button also down must not ask.
    struct Case { const char *name; Qt::MouseButton button; Qt::MouseButtons held; bool asks; };
    const Case cases[] = {
        {"left", Qt::LeftButton, Qt::LeftButton, true},
        {"right", Qt::RightButton, Qt::RightButton, false},
        {"left with right held", Qt::LeftButton, Qt::LeftButton | Qt::RightButton, false},
        {"middle", Qt::MiddleButton, Qt::MiddleButton, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto entry = Make("Morning");
        QSignalSpy renaming(entry.get(), &HPlanItemWidget::ShowInputPlanNameDialogSignal);
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(50, 50), c.button, c.held, Qt::NoModifier);
        QApplication::sendEvent(entry.get(), &click);
        EXPECT_EQ(renaming.count(), c.asks ? 1 : 0);
    }
}

TEST_F(HPlanItemWidgetTest, NameIsElidedTo200ThenTo120WithTheFullNameAsTooltip)
{
    auto entry = Make(LongName);
    QLabel *name = NameLabel(*entry);
    // The expected text is computed with the label's own font, so the result does not depend on
    // the fonts installed.
    const QString at200 = Lumo::HStringHelper::GetElidedText(LongName, name->font(), 200);
    ASSERT_NE(at200, LongName) << "the name must be too long for the test to mean anything";
    EXPECT_EQ(name->text(), at200);
    EXPECT_EQ(name->toolTip(), LongName);
    EXPECT_EQ(name->maximumWidth(), 200);

    auto renamed = Record(*entry, &HPlanItemWidget::PlanRenameSignal);
    const QString other = "Evening offers in the food court";
    entry->RenamePlan(other);
    // A new entry allows the name 200 pixels, a renamed one only 120.
    EXPECT_EQ(name->text(), Lumo::HStringHelper::GetElidedText(other, name->font(), 120));
    EXPECT_NE(name->text(), other);
    EXPECT_EQ(name->toolTip(), other);
    // RenamePlan writes through to the shared record and then reports it with one signal.
    EXPECT_EQ(plan.name, other);
    EXPECT_EQ(*renamed, QList<HProgramPlan *>{&plan});

    auto shortOne = Make("Noon");
    EXPECT_EQ(NameLabel(*shortOne)->text(), "Noon");
}

TEST_F(HPlanItemWidgetTest, RefreshActsOnItsOwnIdOnly)
{
    auto entry = Make("Morning");
    auto renamed = Record(*entry, &HPlanItemWidget::PlanRenameSignal);
    const QString picture = WritePicture("refreshed.png");
    // The upper-case id shows that ids are compared with regard to case; a null id must match
    // nothing either.
    for (const QString &otherId : {QString("another-id"), plan.id.toUpper(), QString()}) {
        entry->RefreshPlanUISlot(otherId, "Stolen", picture);
        EXPECT_EQ(NameLabel(*entry)->text(), "Morning");
        EXPECT_EQ(plan.name, "Morning");
    }

    const QString name = "Evening offers in the food court";
    // The picture file does not exist, yet the name must still be taken over.
    entry->RefreshPlanUISlot(plan.id, name, QDir(TestEnvironment::TempRoot()).filePath("missing.png"));
    EXPECT_EQ(plan.name, name);
    EXPECT_EQ(NameLabel(*entry)->text(), Lumo::HStringHelper::GetElidedText(name, NameLabel(*entry)->font(), 120));
    EXPECT_EQ(NameLabel(*entry)->toolTip(), name);
    EXPECT_TRUE(Picture(*entry)->Pixmap().isNull()) << "a missing picture shows nothing";
    EXPECT_TRUE(renamed->isEmpty()) << "a refresh is no rename";
    // A refresh changes the shown picture only; the path in the record stays as it was.
    EXPECT_EQ(plan.thumbnail, QDir(TestEnvironment::TempRoot()).filePath("morning.lmp.png"));

    entry->RefreshPlanUISlot(plan.id, name, picture);
    // The 300 x 100 file is held as a 256 x 256 square, so its aspect ratio is given up here.
    EXPECT_EQ(Picture(*entry)->Pixmap().size(), QSize(256, 256));
}

TEST_F(HPlanItemWidgetTest, PictureIsStretchedOverTheWholeArea)
{
    auto entry = Make("Morning");
    entry->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(entry.get(), TestPatience::EffectMs));
    HPlanImageButton *picture = Picture(*entry);
    const QImage shown = picture->grab().toImage();
    // Guards the samples below: in a very narrow picture the points near the edges would lie too
    // close to the colour border in the middle.
    ASSERT_GT(shown.width(), 100);
    // Left half red, right half blue, from edge to edge: no letter-box.
    EXPECT_EQ(QColor(shown.pixel(2, shown.height() / 2)), QColor(Qt::red));
    EXPECT_EQ(QColor(shown.pixel(shown.width() - 3, shown.height() / 2)), QColor(Qt::blue));
    // Fitted into 196 x 136 with its ratio kept, the picture would be about 65 high with some 35
    // empty rows above and below. Samples one row from the top and bottom would then miss the red.
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 4, 1)), QColor(Qt::red));
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 4, shown.height() - 2)), QColor(Qt::red));
    EXPECT_EQ(entry->size(), EntrySize);
}

TEST_F(HPlanItemWidgetTest, PlayButtonShowsWhileThePointerIsOverThePicture)
{
    auto entry = Make("Morning");
    entry->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(entry.get(), TestPatience::EffectMs));
    HPlanImageButton *picture = Picture(*entry);
    QToolButton *play = PlayButton(*entry);
    EXPECT_FALSE(play->isVisible());
    QEvent enter(QEvent::Enter);
    // The event goes to the picture and not to the entry, since hovering over the picture is what
    // shows the button.
    QApplication::sendEvent(picture, &enter);
    EXPECT_TRUE(play->isVisible());
    EXPECT_EQ(play->size(), QSize(64, 64));
    // Centred: in a 196 x 136 picture the 64 pixel button would sit at (66, 36).
    EXPECT_EQ(play->pos(), QPoint((picture->width() - 64) / 2, (picture->height() - 64) / 2));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(picture, &leave);
    EXPECT_FALSE(play->isVisible());
}

TEST_F(HPlanItemWidgetTest, CheckMarkSitsAtTheTopRightOfThePictureAndFollowsSetChecked)
{
    auto checked = Make("Morning", true);
    QLabel *mark = CheckMark(*checked);
    ASSERT_NE(mark, nullptr);
    // The mark is a child of the entry, so these are entry coordinates: x 162 to 193 of 200, and y
    // 4 to 35.
    EXPECT_EQ(mark->geometry(), QRect(162, 4, 32, 32));
    // A child of a hidden widget is never visible in Qt, so the checked state cannot be read from
    // isVisible() here.
    EXPECT_TRUE(checked->IsChecked()) << "also before the entry is shown";

    auto other = Make("Evening", false);
    EXPECT_FALSE(other->IsChecked());
    other->SetChecked(true);
    EXPECT_TRUE(other->IsChecked());
    // Both entries share one plan record, yet checking one leaves the other alone.
    EXPECT_TRUE(checked->IsChecked()) << "clearing the others is the owner's business";
    checked->SetChecked(false);
    EXPECT_FALSE(checked->IsChecked());

    checked->show();
    other->show();
    // isVisible() on the marks means something only once both entries are shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other.get(), TestPatience::EffectMs));
    EXPECT_TRUE(CheckMark(*other)->isVisible());
    EXPECT_FALSE(CheckMark(*checked)->isVisible());
}

TEST_F(HPlanItemWidgetTest, TheDeleteIconIsFoundWhateverTheWorkingFolder)
{
    const QString previous = QDir::currentPath();
    // An icon path relative to the working folder would not resolve from here.
    ASSERT_TRUE(QDir::setCurrent(TestEnvironment::TempRoot()));
    auto entry = Make("Morning");
    // The pixmap is drawn while the other folder is still current, because an icon may load its
    // file only when first asked.
    const QPixmap icon = entry->findChild<QToolButton *>("toolButtonDelete")->icon().pixmap(20, 20);
    // The working folder belongs to the whole process, so it is restored before the check and
    // later tests see the old one.
    QDir::setCurrent(previous);
    EXPECT_FALSE(icon.isNull());
}
