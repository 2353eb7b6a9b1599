// Switching the interface language while the program runs.
#include "MainWindow.h"

#include "AppPaths.h"
#include "HConfigHelper.h"
#include "HLanguageHelper.h"
#include "HPlanLogDialog.h"
#include "HRetranslatableDialog.h"

#include <QAction>
#include <QMenu>

void MainWindow::SelectLanguageSlot(QAction *action)
{
    const QString language = action->data().toString();
    if (m.language)
        m.language->SetLanguage(language);
    Lumo::HConfigHelper(AppPaths::ConfigIniPath()).Set("GlobalInfo", "selectedLanguage", language);
    LanguageChangedSlot(language);
}

void MainWindow::LanguageChangedSlot(const QString &language)
{
    RetranslateUi(language);
    SetProjectWindowTitle();
    if (m.menuRecentlyOpened)
        m.menuRecentlyOpened->setTitle(tr("Recently Opened"));
    for (HRetranslatableDialog *dialog : {m.aboutDialog, m.pdfReminderDialog, m.feedbackDialog}) {
        if (dialog)
            dialog->RetranslateUi();
    }
    if (m.planLogDialog)
        m.planLogDialog->RetranslateUi();
}

void MainWindow::RetranslateUi(const QString &)
{
    RetranslateMenus();
    RetranslateToolStrip();
}
