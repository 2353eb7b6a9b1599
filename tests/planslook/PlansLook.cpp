// Shows the plan list as the edit page fills it, with the pointer over one
// picture, and the timed plan switch dialogs, and saves what the screen shows.
#include "HDragListWidget.h"
#include "HEditPlanTimingItemDialog.h"
#include "HEditPlanTimingListDialog.h"
#include "HProgramPlan.h"
#include "MainWindow.h"
#include "ProjectsAndPlans.h"
#include "CustomDockWidget.h"

#include <LookPicture.h>
#include <LookMainWindow.h>
#include <LookProgram.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>
#include <vector>

namespace {

const QMargins Shadow(12, 12, 12, 12);

// A window that is not exposed in time only brings a warning, and the run goes on to the next
// picture.
void ShowAndWait(QWidget &widget)
{
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        qWarning("%s was not exposed; its picture may be empty", widget.metaObject()->className());
}

void Capture(LookSession &look, QWidget &widget, const QString &fileName, const QMargins &around = {})
{
    if (!widget.isVisible())
        ShowAndWait(widget);
    // Paints at once, and the event pass below handles what is still queued, so that the screen is
    // up to date before its area is saved.
    widget.repaint();
    QApplication::processEvents();
    look.Save(LookSession::ScreenArea(widget, around), fileName);
}

// The edit page's plan list, filled the way the engine's saved-plan events fill it.
void PlanList(LookSession &look, const QString &pictures, std::vector<std::unique_ptr<HProgramPlan>> &plans)
{
    // Filled by the factory below when it is called for the window. It only borrows the object,
    // whose ownership goes out with the returned pointer, so it must not be used once the window
    // is gone.
    ProjectsAndPlans *projects = nullptr;
    MainWindowSubsystems subsystems;
    subsystems.projects = [&projects](MainWindow &owner) {
        auto made = std::make_unique<ProjectsAndPlans>(owner);
        projects = made.get();
        return made;
    };
    LookMainWindow program(subsystems);
    MainWindow *window = &program.Window();
    LookFrame &frame = program.Frame();
    window->InitEditPage();
    window->AddPlanAddButtonItem();
    frame.showMaximized();
    ShowAndWait(frame);

    const struct { const char *name; QColor from, to; bool checked; } entries[] = {
        {"Morning", QColor("#f6d365"), QColor("#fda085"), false},
        {"Spring sale on the ground floor, lobby and mezzanine screens", QColor("#84fab0"), QColor("#1f6f8b"), true},
        {"Evening", QColor("#4b6cb7"), QColor("#182848"), false},
    };
    for (const auto &entry : entries) {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Only the picture beside this path is written; the .lmp file itself is never made here.
        const QString file = pictures + "/" + id + ".lmp";
        DiagonalGradient(QSize(480, 270), entry.from, entry.to).save(file + ".png");
        projects->AddPlanItem(id, entry.name, file + ".png", file, entry.checked);
    }
    // Copies, because the window ends with this function while TimingDialogs still needs the
    // plans. They are taken before the drag below, so that drag does not affect their order.
    for (HProgramPlan *plan : window->Members().projectPlans)
        plans.push_back(std::make_unique<HProgramPlan>(*plan));
    HDragListWidget &list = *window->Members().PlanListWidget;
    QApplication::processEvents();
    Capture(look, *window->Members().planDock, "plan_list.png");

    // The pointer over the last plan's picture shows its play button.
    QWidget *picture = list.itemWidget(list.item(2))->findChild<QWidget *>("label");
    // Sent straight to the picture, so no real pointer has to move. sendEvent returns after the
    // widget has handled it, in time for the capture.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(picture, &enter);
    Capture(look, *window->Members().planDock, "plan_list_hover.png");
    // Ends the hover, so that it does not show in the capture after the drag.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(picture, &leave);

    // The first plan dragged onto the blank cell beside the add entry becomes the last plan.
    const QPoint from = list.visualItemRect(list.item(0)).center();
    // Items 0 to 2 are the plans, so index 4 lies beyond them. Both points are in viewport
    // coordinates, which is why the mouse events go to the viewport and not to the list.
    const QPoint onto = list.visualItemRect(list.item(4)).center();
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // A move has no button that caused it, but must name the left one as still held to count as a
    // drag.
    QMouseEvent move(QEvent::MouseMove, onto, list.viewport()->mapToGlobal(onto), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, onto);
    QApplication::processEvents();
    Capture(look, *window->Members().planDock, "plan_list_dropped_on_blank.png");
}

// The records refer to plans by index 0 to 2, so the list must hold at least three.
QList<PlanTimingItem> TimingList(const QList<HProgramPlan> &plans)
{
    QList<PlanTimingItem> items;
    const struct { const char *name; int plan; QTime time; bool dated, weekly, enabled; } records[] = {
        {"Open the day", 0, QTime(7, 30), false, false, true},
        {"Sale weekend", 1, QTime(9, 0), false, true, true},
        {"Close", 2, QTime(19, 45, 30), true, false, false},
    };
    for (const auto &r : records) {
        PlanTimingItem item;
        item.name = r.name;
        item.planId = plans[r.plan].id;
        item.planName = plans[r.plan].name;
        item.time = r.time;
        // The flags are stored the other way round: "Sale weekend" is weekly but not dated, so its
        // date is unlimited, its week is not, and its weekdays are 6 and 7.
        item.dateUnlimited = !r.dated;
        // Set for undated records as well; there dateUnlimited and the text say that no range
        // applies.
        item.startDate = QDate(2026, 12, 1);
        item.endDate = QDate(2026, 12, 24);
        item.dateText = r.dated ? "2026/12/01 - 2026/12/24" : "Unlimited date";
        item.weekUnlimited = !r.weekly;
        item.weekdays = r.weekly ? QList<int>{6, 7} : QList<int>{};
        item.weekText = r.weekly ? "Saturday,Sunday" : "Unlimited week";
        item.enabled = r.enabled;
        items.append(item);
    }
    return items;
}

void TimingDialogs(LookSession &look, const std::vector<std::unique_ptr<HProgramPlan>> &records)
{
    QList<HProgramPlan> plans;
    for (const auto &record : records)
        plans.append(*record);
    // The dialogs receive the addresses of this list and of the plans. Both are declared before
    // the dialogs and so outlive them.
    const QList<PlanTimingItem> items = TimingList(plans);
    HEditPlanTimingListDialog list(nullptr);
    list.InitData(&items, &plans);
    ShowAndWait(list);
    Capture(look, list, "timing_list.png", Shadow);

    HEditPlanTimingItemDialog item(&list);
    item.InitData(&plans, &items[1]);
    ShowAndWait(item);
    // Puts the two middles together, after showing, when the dialog has its size. With the list's
    // centre at 400,300, a 200x100 dialog has its own centre at 99,49 and moves to 301,251.
    item.move(list.geometry().center() - item.rect().center());
    // Saves the list's area of the screen while the item dialog lies over it, so the picture holds
    // both.
    Capture(look, list, "timing_list_with_item.png", Shadow);
    Capture(look, item, "timing_item.png", Shadow);

    HEditPlanTimingItemDialog dated(nullptr);
    dated.InitData(&plans, &items[2]);
    // Not shown beforehand: Capture shows a widget that is not yet visible. Item 2 is the one
    // record with a date range.
    Capture(look, dated, "timing_item_dated.png", Shadow);
}

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    // Some icons are files beside the program, found from its folder.
    QDir::setCurrent(LookSession::AppDir());
    // Lives in main so that the picture files remain through both steps; the folder is removed
    // when main returns.
    QTemporaryDir pictures;
    std::vector<std::unique_ptr<HProgramPlan>> plans;
    // Must run first, as it fills the plans that the timing dialogs list.
    PlanList(look, pictures.path(), plans);
    TimingDialogs(look, plans);
    return look.ExitCode();
}
