/*
 * Runs the plan log viewer modally, making it at the first call and reusing it afterwards.
 */
#include "ProjectsAndPlansDialogs.h"

#include "HLanguageHelper.h"
#include "HPlanLogDialog.h"
#include "MainWindowMembers.h"

ProjectsAndPlansDialogs::ProjectsAndPlansDialogs(QWidget &window, MainWindowMembers &members)
    : window(window)
    , m(members)
{
}

ProjectsAndPlansDialogs::~ProjectsAndPlansDialogs() = default;

void ProjectsAndPlansDialogs::OpenPlanLogDialogSlot()
{
    if (!planLogDialog) {
        planLogDialog = std::make_unique<HPlanLogDialog>(&window);
        m.planLogDialog = planLogDialog.get();
    }
    // Set before each run, as the kept dialog may last have shown another language.
    if (m.language)
        planLogDialog->SetLanguage(m.language->GetCurrentLanguage());
    planLogDialog->exec();
}
