// Switching the interface language while the program runs.
#include "MainWindow.h"

#include "AppPaths.h"
#include "CustomDockWidget.h"
#include "HAddListItemWidget.h"
#include "HDownloadSoftwareDialogBase.h"
#include "HDragListWidget.h"
#include "HConfigHelper.h"
#include "HLanguageHelper.h"
#include "HPlanItemWidget.h"
#include "HPlanLogDialog.h"
#include "HProjectItemIconModeWidget.h"
#include "HProjectListTableWidget.h"
#include "HRetranslatableDialog.h"
#include "HShowResInfoDialogBase.h"
#include "HTabButton.h"
#include "IProjectsAndPlans.h"
#include "IResourceLibrary.h"
#include "views/HResourcesTreeWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Each entry widget of the list that is one of the Entry classes re-applies its texts.
template<typename... Entry>
void RetranslateEntries(QListWidget *list)
{
    if (!list)
        return;
    for (int row = 0; row < list->count(); ++row) {
        // itemWidget gives null for a row without a widget, and qobject_cast passes null on, so
        // such rows are left alone.
        QWidget *widget = list->itemWidget(list->item(row));
        // The lambda is run once per Entry class, in the order of the template arguments, and acts
        // only where the cast succeeds. With HPlanItemWidget and HAddListItemWidget, a row holding
        // the add entry yields null for the first cast and is retranslated through the second.
        const auto retranslate = [](auto *entry) {
            if (entry)
                entry->RetranslateUi();
        };
        (retranslate(qobject_cast<Entry *>(widget)), ...);
    }
}

} // namespace

// The language comes from the action's data, not its visible text. tr() looks texts up at the
// moment of the call, so SetLanguage has to run before LanguageChangedSlot re-applies them.
void MainWindow::SelectLanguageSlot(QAction *action)
{
    const QString language = action->data().toString();
    if (m.language)
        m.language->SetLanguage(language);
    // The choice is stored even when there is no language helper to apply it.
    Lumo::HConfigHelper(AppPaths::ConfigIniPath()).Set("GlobalInfo", "selectedLanguage", language);
    LanguageChangedSlot(language);
}

// Re-applies the window's own texts first, through RetranslateUi, then goes on to dialogs and list
// entries that already exist. Objects not made yet are null and are passed over.
void MainWindow::LanguageChangedSlot(const QString &language)
{
    RetranslateUi(language);
    SetProjectWindowTitle();
    if (m.menuRecentlyOpened)
        m.menuRecentlyOpened->setTitle(tr("Recently Opened"));
    if (m.clearRecentOpenAction)
        m.clearRecentOpenAction->setText(tr("Clear Recent Open Record"));
    // The list type is spelled out because autoUpdateDialog is declared with a different class
    // from the others, so the element type could not be deduced from the pointers alone.
    for (HRetranslatableDialog *dialog : std::initializer_list<HRetranslatableDialog *>{
             m.aboutDialog, m.pdfReminderDialog, m.feedbackDialog, m.autoUpdateDialog}) {
        if (dialog)
            dialog->RetranslateUi();
    }
    if (m.planLogDialog)
        m.planLogDialog->RetranslateUi();
    if (projects_)
        projects_->RetranslatePlanNameDialog();
    if (resources_)
        resources_->RetranslateDialogs();
    // The plan entries and the trailing add entry.
    RetranslateEntries<HPlanItemWidget, HAddListItemWidget>(m.PlanListWidget);
    if (projects_)
        projects_->SendLanguageSetCommand();
    RetranslateEntries<HProjectItemIconModeWidget>(m.listWidgetProjectIconMode);
}

// The language argument is ignored: the texts come from tr(), which uses whatever translation is
// in force.
void MainWindow::RetranslateUi(const QString &)
{
    RetranslateStartPage();
    // The titles are source texts that serve as lookup keys. Changing one needs a matching
    // translation entry, or tr() returns the source text itself.
    for (const auto &[dock, title] : {std::pair<QDockWidget *, const char *>{m.projectDock, "Plan"},
                                      {m.propertiesDock, "Properties"},
                                      {m.resourceDock, "Resource"},
                                      {m.planDock, "Plan"},
                                      {m.canvasDock, "Canvas"}}) {
        if (dock)
            dock->setWindowTitle(tr(title));
    }
    // The text is made anew by calling hintText, since a finished label text could not be
    // translated back. An empty function leaves the label as it is.
    if (m.hintText)
        m.hintLabel->setText(m.hintText());
    RetranslateMenus();
    RetranslateToolStrip();
    RetranslateEditPage();
    if (projects_)
        projects_->RetranslatePlanNameDialogTitle();
    if (resources_)
        resources_->ReloadResourceTrees();
}

void MainWindow::RetranslateStartPage()
{
    if (m.pushButtonNewProject)
        m.pushButtonNewProject->setText(tr("New Project"));
    if (m.pushButtonOpenProject)
        m.pushButtonOpenProject->setText(tr("Open Project"));
    if (m.recentOpenLabel)
        m.recentOpenLabel->setText(tr("Recently Opened"));
    if (m.toolButtonShowPreview)
        m.toolButtonShowPreview->setToolTip(tr("Picture mode"));
    if (m.toolButtonShowList) {
        m.toolButtonShowList->setToolTip(tr("List mode"));
        // Labels are assigned by position, so their order has to follow the table's columns:
        // "Thumbnail" goes to column 0, "Operation" to column 3.
        if (m.listWidgetProjectListMode)
            m.listWidgetProjectListMode->setHorizontalHeaderLabels(
                {tr("Thumbnail"), tr("Name"), tr("Modify Time"), tr("Operation")});
    }
}

void MainWindow::RetranslateEditPage()
{
    if (m.selectAllCheckBox)
        m.selectAllCheckBox->setText(tr("Select All"));
    if (m.playAllButton)
        m.playAllButton->setToolTip(tr("Play"));
    if (m.pauseAllButton)
        m.pauseAllButton->setToolTip(tr("Pause"));
    if (resources_)
        resources_->RetranslateResourceMenus();
    ResourcePage *pages = m.resourcePages;
    // The trees are updated together or not at all: one missing tree holds back the other two.
    if (pages[ResourcePage::Local].tree && pages[ResourcePage::Input].tree && pages[ResourcePage::Composite].tree) {
        for (int kind = 0; kind < ResourcePage::Count; ++kind)
            pages[kind].tree->UpdateUILang();
    }
    if (m.tabWidget) {
        // Indexed by ResourcePage::Kind, so Input (1) gets "Input Resource". A new kind needs its
        // title here at the same position.
        const char *const titles[] = {"Local Resource", "Input Resource", "Composite Resources"};
        for (int kind = 0; kind < ResourcePage::Count; ++kind) {
            if (pages[kind].tabButton)
                pages[kind].tabButton->setText(tr(titles[kind]));
        }
    }
    if (m.tabWidget3) {
        m.attributeTabButton->setText(tr("Attribute Setting"));
        m.playListTabButton->setText(tr("Play List"));
    }
    for (int kind = 0; kind < ResourcePage::Count; ++kind) {
        if (pages[kind].lineEdit)
            pages[kind].lineEdit->setPlaceholderText(tr("search file name"));
    }
    if (m.planComboBox) {
        const char *const modes[] = {"Repeat all", "Repeat once", "Shuffle play"};
        // Texts are replaced in place, which keeps the selected index. The second bound covers a
        // shorter box: with two items, only "Repeat all" and "Repeat once" are set.
        for (int item = 0; item < 3 && item < m.planComboBox->count(); ++item)
            m.planComboBox->setItemText(item, tr(modes[item]));
    }
    if (m.planDockTitle)
        m.planDockTitle->setText(tr("Plan"));
    for (HShowResInfoDialogBase *dialog : {m.resourceInfoDialog, m.resourceInfoPopup}) {
        if (dialog)
            dialog->RetranslateUi();
    }
}
