/*
 * Checks how the plan log dialog is made, shown and reached. One test drives
 * ProjectsAndPlansDialogs directly and compares the dialog's language and address over two
 * openings. The others start at the main window's slot, once with a recording subsystem, once with
 * none, and once with the fixture's real window. Since opening blocks, what happens inside the
 * dialog is observed from a timer queued beforehand.
 */
#include "ProjectsAndPlansDialogs.h"

#include "HLanguageHelper.h"
#include "HPlanLogDialog.h"
#include "MainWindow.h"
#include "MainWindowDoubles.h"
#include "MainWindowMembers.h"
#include "ProjectsAndPlansFixture.h"

#include <QCalendarWidget>
#include <QTimer>

#include <QtPrinters.h>
#include <gtest/gtest.h>

namespace {

// Opens the plan log modally and tells the calendar's language while it runs.
QLocale::Language OpenAndClose(ProjectsAndPlansDialogs &dialogs, MainWindowMembers &members)
{
    QLocale::Language shown = QLocale::AnyLanguage;
    // Must be queued before the slot is called: the timer fires in the dialog's own event loop,
    // and without its reject() the call would not return.
    QTimer::singleShot(0, [&] {
        shown = members.planLogDialog->findChild<QCalendarWidget *>("calendarWidget")->locale().language();
        members.planLogDialog->reject();
    });
    dialogs.OpenPlanLogDialogSlot();
    return shown;
}

} // namespace

TEST(ProjectsAndPlansDialogs, ThePlanLogIsMadeOnceAndOpensInTheCurrentLanguage)
{
    QWidget window;
    MainWindowMembers members;
    members.language = Lumo::HLanguageHelper::GetInstance();
    ProjectsAndPlansDialogs dialogs(window, members);

    ASSERT_TRUE(members.language->SetLanguage("en"));
    EXPECT_EQ(OpenAndClose(dialogs, members), QLocale::English);
    HPlanLogDialog *first = members.planLogDialog;
    ASSERT_NE(first, nullptr);

    ASSERT_TRUE(members.language->SetLanguage("zh_CN"));
    EXPECT_EQ(OpenAndClose(dialogs, members), QLocale::Chinese);
    EXPECT_EQ(members.planLogDialog, first);
    // The helper comes from GetInstance(), so a language left at Chinese would reach later tests
    // in the same process.
    members.language->SetLanguage("en");
}

TEST(ProjectsAndPlansDialogs, TheMainWindowSlotReachesTheProjectsAndPlans)
{
    MainWindowDoubles doubles;
    MainWindow window(false, nullptr, nullptr, doubles.Subsystems());
    doubles.calls.clear();
    window.OpenPlanLogDialogSlot();
    EXPECT_EQ(doubles.calls, QStringList({"OpenPlanLogDialogSlot"}));

    MainWindow without(false, nullptr, nullptr, {});
    without.OpenPlanLogDialogSlot(); // no subsystem: nothing to reach, nothing opens
}

class PlanLogOfTheProjects : public ProjectsAndPlansTest
{
};

TEST_F(PlanLogOfTheProjects, TheMenuEntryOpensThePlanLog)
{
    MakeWindow();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = M().planLogDialog && M().planLogDialog->isVisible();
        // A dialog that was never made leaves shown false instead of crashing here.
        if (M().planLogDialog)
            M().planLogDialog->reject();
    });
    window->OpenPlanLogDialogSlot();
    EXPECT_TRUE(shown);
}
