/*
 * Drives a shown HDragListWidget with synthetic mouse events and checks the entry order, the
 * signals, the cursor and the drag preview that result. The fixture fills the list with three
 * plans and an add entry, then plays the list's owner: it answers the widget request inside the
 * emit and takes over the record passed along. List items carry raw pointers to plan records, so
 * the fixture keeps those records alive in two vectors, one for those it made and one for those it
 * received. Tests aim at entries through the laid-out view, which is why the list is shown first.
 */
#include "HAddListItemWidget.h"
#include "HDragListWidget.h"
#include "HPlanItemWidget.h"
#include "HProgramPlan.h"
#include "TestPatience.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Four entries side by side need 600 pixels before any spacing, which fits the list's width of
// 720, so the lower right corner stays free for EmptySpace().
const QSize EntrySize(150, 100);

// One recorded location signal. The item pointers are borrowed from the list and go stale once it
// is refilled.
struct Location
{
    int type;
    QListWidgetItem *src;
    QListWidgetItem *des;
};

class HDragListWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.setFlow(QListView::LeftToRight);
        list.setWrapping(true);
        list.resize(720, 260);
        Populate();
        QObject::connect(&list, &HDragListWidget::sigGetItemWidget, &list,
                         [this](HProgramPlan *&plan, QWidget *&widget) {
                             // The emitted record now belongs to the test; the item that moved
                             // keeps pointing at it, so it has to stay in `received` while that
                             // item exists.
                             received.emplace_back(plan);
                             // The widget goes back through the reference parameter, so it must be
                             // set before the emit returns. A queued connection would answer too
                             // late.
                             widget = EntryWidget(plan);
                             answered = widget;
                         });
        QObject::connect(&list, &HDragListWidget::ChangePlanResourceItemLocationSignal, &list,
                         [this](int type, QListWidgetItem *src, QListWidgetItem *des) {
                             located.push_back({type, src, des});
                         });
        list.show();
        // Without an exposed window the positions and visibility that the tests rely on would not
        // be settled.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, TestPatience::EffectMs));
    }

    // Plans A, B and C, then the add entry.
    void Populate()
    {
        // takeItem() hands the item to the caller, hence the delete. The items go before the
        // records, because they hold raw pointers to them.
        while (list.count() > 0)
            delete list.takeItem(0);
        plans.clear();
        for (const char *name : {"A", "B", "C"})
            AddPlan(name, QString("/plans/%1.json").arg(name));
        AddEntry();
        // Lets the layout and widget events queued by the refill run before a test aims at a row.
        QApplication::processEvents();
    }

    QWidget *EntryWidget(HProgramPlan *plan)
    {
        auto *label = new QLabel(plan->name);
        label->setAutoFillBackground(true);
        return label;
    }

    HProgramPlan *AddPlan(const QString &name, const QString &file)
    {
        // Held through unique_ptr so that a record keeps its address when the vector grows; the
        // list item stores that address.
        plans.push_back(std::make_unique<HProgramPlan>());
        HProgramPlan *plan = plans.back().get();
        plan->name = name;
        plan->file = file;
        plan->thumbnail = "/thumbs/" + name + ".png";
        auto *item = new QListWidgetItem;
        item->setSizeHint(EntrySize);
        // Stored as void *, the type PlanAt() asks for when it reads the pointer back.
        item->setData(Qt::UserRole, QVariant::fromValue<void *>(plan));
        list.addItem(item);
        list.setItemWidget(item, EntryWidget(plan));
        return plan;
    }

    void AddEntry()
    {
        auto *item = new QListWidgetItem;
        item->setSizeHint(EntrySize);
        // The value -1 in place of a pointer marks the add entry; PlanAt() must not be used on
        // this row.
        item->setData(Qt::UserRole, -1);
        list.addItem(item);
        list.setItemWidget(item, new HAddListItemWidget(0, EntrySize));
    }

    static HProgramPlan *PlanAt(const QListWidget &list, int row)
    {
        return static_cast<HProgramPlan *>(list.item(row)->data(Qt::UserRole).value<void *>());
    }

    // The names in list order, "+" for the add entry.
    QStringList Order() const
    {
        QStringList names;
        // A void pointer in the variant does not convert to int and gives 0, so a plan is not
        // mistaken for the -1 of the add entry.
        for (int row = 0; row < list.count(); ++row)
            names << (list.item(row)->data(Qt::UserRole).toInt() == -1 ? "+" : PlanAt(list, row)->name);
        return names;
    }

    // Viewport coordinates, which is what the mouse helpers expect.
    QPoint CentreOf(int row) const { return list.visualItemRect(list.item(row)).center(); }
    QPoint EmptySpace() const { return QPoint(list.viewport()->width() - 5, list.viewport()->height() - 5); }

    void Press(const QPoint &at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(list.viewport(), button, Qt::NoModifier, at);
    }

    // Builds the event by hand so that buttons() reports the left button as held, while button()
    // is NoButton as Qt defines it for moves. sendEvent() delivers it before returning.
    void MoveHeld(const QPoint &to)
    {
        QMouseEvent move(QEvent::MouseMove, to, list.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &move);
    }

    void Release(const QPoint &at) { QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, at); }

    // The three events are handled synchronously, so the outcome can be checked right after the
    // call.
    void Drag(int fromRow, const QPoint &to)
    {
        Press(CentreOf(fromRow));
        MoveHeld(to);
        Release(to);
    }

    // The search stops at direct children because the entries' own labels, which are children of
    // the viewport, would match too.
    QLabel *Preview() const { return list.findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly); }

    std::vector<std::unique_ptr<HProgramPlan>> plans;
    std::vector<std::unique_ptr<HProgramPlan>> received;
    QWidget *answered = nullptr;
    std::vector<Location> located;
    // Declared last and so destroyed first, while the records its items point to and the vectors
    // its handlers fill still exist.
    HDragListWidget list;
};

} // namespace

TEST_F(HDragListWidgetTest, DroppedPlanLandsBehindTheTarget)
{
    struct Case { const char *name; int from; int onto; QStringList want; };
    // The target's position counts after the dragged entry is taken out: A dropped on C gives B,
    // C, A, and C dropped on A gives A, C, B. B dropped on A is already behind it, so the order
    // stays.
    const Case cases[] = {
        {"first onto third", 0, 2, {"B", "C", "A", "+"}},
        {"third onto first", 2, 0, {"A", "C", "B", "+"}},
        {"second onto first", 1, 0, {"A", "B", "C", "+"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Populate();
        // Cleared after Populate(), since until then list items may still point at these records.
        received.clear();

        Drag(c.from, CentreOf(c.onto));
        EXPECT_EQ(Order(), c.want);
        // In the last case the order cannot show a move, but the received record does.
        ASSERT_EQ(received.size(), 1u);
    }
}

TEST_F(HDragListWidgetTest, MovedEntryKeepsItsRecordUnderTheSameId)
{
    HProgramPlan *first = plans.front().get();
    first->ifSpecifiedFile = true;
    first->checked = true;
    Drag(0, CentreOf(2));

    ASSERT_EQ(received.size(), 1u);
    const HProgramPlan *moved = PlanAt(list, 2);
    EXPECT_EQ(moved, received.front().get()) << "the new record the owner received";
    // A move puts a new record in place of the old one, with the same id and contents.
    EXPECT_NE(moved, first);
    EXPECT_EQ(moved->id, first->id);
    EXPECT_EQ(moved->name, "A");
    EXPECT_EQ(moved->thumbnail, "/thumbs/A.png");
    EXPECT_EQ(moved->file, "/plans/A.json");
    EXPECT_TRUE(moved->ifSpecifiedFile);
    EXPECT_TRUE(moved->checked);
    EXPECT_EQ(list.item(2)->sizeHint(), EntrySize);
    EXPECT_EQ(list.itemWidget(list.item(2)), answered) << "the widget answered within the emit";
    EXPECT_TRUE(located.empty()) << "a move reports no location change";
    EXPECT_EQ(first->name, "A") << "the old record is left to its owner";
}

TEST_F(HDragListWidgetTest, DropsThatMoveNothing)
{
    struct Case { const char *name; int from; bool emptyFile; int ontoRow; int locationSignals; };
    // ontoRow -1: empty space.
    const Case cases[] = {
        {"onto the add entry", 0, false, 3, 1},
        {"onto itself", 1, false, 1, 0},
        {"onto empty space", 0, false, -1, 0},
        {"plan without a plan file", 0, true, 2, 1},
        {"the add entry dragged", 3, false, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because the cases share one list and one of them empties the
        // file.
        plans.front()->file = c.emptyFile ? QString() : "/plans/A.json";
        located.clear();
        const QPoint target = c.ontoRow < 0 ? EmptySpace() : CentreOf(c.ontoRow);
        Drag(c.from, target);
        EXPECT_EQ(Order(), QStringList({"A", "B", "C", "+"}));
        EXPECT_TRUE(received.empty());
        // Fatal on a mismatch, as front() below needs an element.
        ASSERT_EQ(int(located.size()), c.locationSignals);
        if (c.locationSignals) {
            EXPECT_EQ(located.front().type, 0);
            EXPECT_EQ(located.front().src, list.item(c.from));
            EXPECT_EQ(located.front().des, list.item(c.ontoRow));
        }
        EXPECT_EQ(list.cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(HDragListWidgetTest, AddEntryGetsNoPreview)
{
    Press(CentreOf(3));
    MoveHeld(CentreOf(0));
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(list.cursor().shape(), Qt::ArrowCursor);
    Release(CentreOf(0));
}

TEST_F(HDragListWidgetTest, PreviewIsASnapshotThatFollowsThePointer)
{
    // Off the centre on purpose: a preview that was merely centred on the pointer would fail the
    // position check.
    const QPoint pressAt = CentreOf(0) + QPoint(10, 7);
    Press(pressAt);
    const QPoint to = CentreOf(1);
    MoveHeld(to);
    QLabel *preview = Preview();
    ASSERT_NE(preview, nullptr);
    QWidget *entry = list.itemWidget(list.item(0));
    EXPECT_EQ(preview->size(), entry->size());
    EXPECT_FALSE(preview->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(preview->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The grabbed point within the entry. For an entry at (0, 0) of 150 by 100 the centre is (74,
    // 49), so the press and the grab point are both (84, 56).
    const QPoint grabPoint = entry->mapFromParent(pressAt);
    EXPECT_EQ(preview->pos(), list.viewport()->mapToGlobal(to - grabPoint));
    EXPECT_EQ(list.cursor().shape(), Qt::DragMoveCursor);

    MoveHeld(EmptySpace());
    EXPECT_EQ(list.cursor().shape(), Qt::ArrowCursor);
    // Outside the viewport the cursor forbids the drop, unlike empty space inside it, which shows
    // the plain arrow.
    MoveHeld(QPoint(-50, -50));
    EXPECT_EQ(list.cursor().shape(), Qt::ForbiddenCursor);

    Release(QPoint(-50, -50));
    // A widget given to deleteLater() remains a child until its deferred delete event is handled,
    // so that event is delivered before looking again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(list.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Order(), QStringList({"A", "B", "C", "+"}));
}

TEST_F(HDragListWidgetTest, EveryPressSignals)
{
    QSignalSpy pressed(&list, &HDragListWidget::mousePressSignal);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        Press(CentreOf(1), button);
        QTest::mouseRelease(list.viewport(), button, Qt::NoModifier, CentreOf(1));
    }
    Press(EmptySpace());
    Release(EmptySpace());
    // Three buttons on an entry plus one press on empty space.
    EXPECT_EQ(pressed.count(), 4);
}

TEST_F(HDragListWidgetTest, UnansweredWidgetRequestLeavesTheListAsItWas)
{
    // A null receiver and slot drop every connection of this signal, the fixture's included, so
    // nobody supplies a widget.
    QObject::disconnect(&list, &HDragListWidget::sigGetItemWidget, nullptr, nullptr);
    Drag(0, CentreOf(2));
    EXPECT_EQ(Order(), QStringList({"A", "B", "C", "+"}));
    EXPECT_NE(list.itemWidget(list.item(0)), nullptr);
}

TEST_F(HDragListWidgetTest, EntryRemovedMidDragIsForgotten)
{
    Press(CentreOf(0));
    // The item goes before its record, while the list is still between press and release. Row 1 is
    // C from here on.
    delete list.takeItem(0);
    plans.erase(plans.begin());
    MoveHeld(CentreOf(1));
    Release(CentreOf(1));
    EXPECT_EQ(Order(), QStringList({"B", "C", "+"}));
    EXPECT_TRUE(received.empty());
}

TEST_F(HDragListWidgetTest, MovedEntryKeepsTheCheckMarkItShowed)
{
    // Real plan entries whose records still say "not checked": the mark was set
    // on the entry later, as switching plans does.
    QObject::disconnect(&list, &HDragListWidget::sigGetItemWidget, nullptr, nullptr);
    QObject::connect(&list, &HDragListWidget::sigGetItemWidget, &list, [this](HProgramPlan *&plan, QWidget *&widget) {
        received.emplace_back(plan);
        widget = new HPlanItemWidget(EntrySize, QSize(146, 80), plan->thumbnail, plan->name, plan, plan->checked,
                                     nullptr);
    });
    for (int row = 0; row < 3; ++row) {
        HProgramPlan *plan = PlanAt(list, row);
        list.setItemWidget(list.item(row),
                           new HPlanItemWidget(EntrySize, QSize(146, 80), QString(), plan->name, plan, false, nullptr));
    }
    // Looks the widget up anew on each call, because a move gives the entry a new one.
    auto entryAt = [this](int row) { return qobject_cast<HPlanItemWidget *>(list.itemWidget(list.item(row))); };
    entryAt(0)->SetChecked(true);

    Drag(0, CentreOf(2));
    ASSERT_EQ(Order(), QStringList({"B", "C", "A", "+"}));
    EXPECT_TRUE(entryAt(2)->IsChecked()) << "the moved entry keeps its mark";

    // Drags B from row 0 onto C at row 1, which leaves A at row 2 with its mark untouched.
    Drag(0, CentreOf(1));
    ASSERT_EQ(Order(), QStringList({"C", "B", "A", "+"}));
    EXPECT_FALSE(entryAt(1)->IsChecked()) << "an unchecked entry stays unchecked";
    EXPECT_TRUE(entryAt(2)->IsChecked());
}
