// The window's keyboard shortcuts and the edit page's Ctrl+D, Del and F2,
// which act on the panel pressed last (the focus area).
#include "MainWindow.h"

#include "HDragListWidget.h"
#include "HProgramPlan.h"
#include "HShortcutKeyEvt.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"

#include <QShortcut>
#include <QTabWidget>

namespace {

// Binds the window's keys to slots and sends some of them on to the engine as commands.
// InitShortcuts makes the keys; Ctrl+D, Del and F2 pass through methods here that first test that
// pageMode is 1, the edit page. Del and F2 then choose their target by m.focusArea, whose values
// this enum names, and look up the tree or plan through CurrentResourceTree and FocusedPlan, which
// return null when there is nothing to act on.
enum FocusArea { NoFocus = 0, ResourceTrees = 1, Canvas = 2, PlanList = 3 };

} // namespace

// Call it once: each call makes new QShortcut objects, and Qt treats the same key bound twice in
// one window as ambiguous and activates neither.
void MainWindow::InitShortcuts()
{
    using Slot = void (MainWindow::*)();
    struct SlotKey { const char *key; Slot slot; };
    const SlotKey slotKeys[] = {
        {"Ctrl+S", &MainWindow::SaveProjectSlot},      {"Ctrl+O", &MainWindow::OpenProjectSlot},
        {"Ctrl+Shift+S", &MainWindow::SaveAsSlot},     {"Ctrl+N", &MainWindow::NewProjectSlot},
        {"Ctrl+W", &MainWindow::CloseProjectSlot},     {"Ctrl+Q", &MainWindow::ExitSlot},
        {"Ctrl+Alt+O", &MainWindow::ScreenOnSlot},     {"Ctrl+Alt+C", &MainWindow::ScreenOffSlot},
        {"Ctrl+K", &MainWindow::OpenSystemSettings},   {"Ctrl+D", &MainWindow::NewPlanShortcut},
    };
    const auto add = [this](const char *key) {
        auto *shortcut = new QShortcut(QKeySequence(key, QKeySequence::NativeText), this);
        shortcut->setContext(Qt::WindowShortcut);
        return shortcut;
    };
    // The engine's keys: cut, copy and paste only on the edit page.
    const auto command = [this, &add](const char *key, bool editPageOnly) {
        // The handler keeps the bare key pointer, which holds because the calls below pass string
        // literals. The page is tested at each press, not when the key is bound.
        connect(add(key), &QShortcut::activated, this, [this, key, editPageOnly] {
            if (!editPageOnly || m.pageMode == 1)
                SendShortcutKey(key);
        });
    };
    for (const SlotKey &row : slotKeys)
        connect(add(row.key), &QShortcut::activated, this, row.slot);
    command("Ctrl+X", true);
    command("Ctrl+C", true);
    command("Ctrl+V", true);
    connect(add("Del"), &QShortcut::activated, this, &MainWindow::DeleteShortcut);
    connect(add("F2"), &QShortcut::activated, this, &MainWindow::RenameShortcut);
    command("Space", false);
    command("Ctrl++", false);
    command("Ctrl+-", false);
}

void MainWindow::SendShortcutKey(const QString &key)
{
    // The command lives on this stack frame, so its address is good only until the method returns.
    Lumo::HShortcutKeyEvt command(key);
    SendCommand(&command);
}

void MainWindow::NewPlanShortcut()
{
    if (m.pageMode == 1)
        ShowInputPlanNameDialogSlot(0, QString(), QString());
}

void MainWindow::DeleteShortcut()
{
    if (m.pageMode != 1)
        return;
    switch (m.focusArea) {
    case ResourceTrees:
        if (QTreeWidget *tree = CurrentResourceTree())
            DeleteResourceItems(tree);
        break;
    case Canvas:
        SendShortcutKey("Del");
        break;
    case PlanList:
        if (HProgramPlan *plan = FocusedPlan())
            DeletePlanSlot(plan->id);
        break;
    default:
        break;
    }
}

void MainWindow::RenameShortcut()
{
    if (m.pageMode != 1)
        return;
    if (m.focusArea == ResourceTrees) {
        RenameCurrentResourceEntry();
    } else if (m.focusArea == PlanList) {
        if (HProgramPlan *plan = FocusedPlan())
            ShowInputPlanNameDialogSlot(1, plan->id, plan->name);
    }
}

QTreeWidget *MainWindow::CurrentResourceTree() const
{
    if (!m.tabWidget)
        return nullptr;
    // currentIndex() is -1 for an empty tab widget, hence the lower bound. The index serves both
    // the tabs and m.resourcePages, so the two must keep the same order.
    const int page = m.tabWidget->currentIndex();
    return page >= 0 && page < ResourcePage::Count ? m.resourcePages[page].tree : nullptr;
}

void MainWindow::RenameCurrentResourceEntry()
{
    QTreeWidget *tree = CurrentResourceTree();
    QTreeWidgetItem *item = tree ? tree->currentItem() : nullptr;
    if (!item)
        return;
    const auto *row = dynamic_cast<Lumo::HTreeWidgetItem *>(item);
    // An item of another class, or one without a record, gives null and is renamed as a folder.
    // The shared pointer also keeps the record alive during the rename, which gets just its raw
    // address.
    const auto record = row ? row->userData().value<QSharedPointer<Lumo::IHResourceFile>>() : nullptr;
    if (record)
        RenameResourceFile(tree, item, record.data(), QString());
    else
        RenameResourceFolder(tree, item);
}

HProgramPlan *MainWindow::FocusedPlan() const
{
    // The focus area alone is not enough: the list must still hold the keyboard focus, or Del and
    // F2 leave the plans alone.
    if (!m.PlanListWidget || !m.PlanListWidget->hasFocus() || !m.PlanListWidget->currentItem())
        return nullptr;
    // The trailing add entry holds the number -1 instead of a plan.
    const QVariant data = m.PlanListWidget->currentItem()->data(Qt::UserRole);
    return data.userType() == QMetaType::VoidStar ? static_cast<HProgramPlan *>(data.value<void *>()) : nullptr;
}
