// The plan list: its entries, naming, adding, updating and deleting plans.
#include "ProjectsAndPlans.h"

#include "FallbackPlanFile.h"
#include "HAddListItemWidget.h"
#include "HDragListWidget.h"
#include "HFileWriter.h"
#include "HInputPlanNameDialog.h"
#include "HLogger.h"
#include "HMessageBox.h"
#include "HPlanItemWidget.h"
#include "HProgramLoad.h"
#include "HProgramPlan.h"
#include "HProgramSave.h"
#include "HProgramSaveAs.h"
#include "HStringHelper.h"
#include "JsonFileHelper.h"
#include "MainWindow.h"
#include "PlanNames.h"
#include "StagecoreWindow.h"

#include <HD3DManagement.h>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidgetItem>
#include <QTimer>

namespace {

constexpr int PlanLimit = 20;
// What the add entry carries instead of a plan.
constexpr int AddEntryMarker = -1;
// Marks a blank cell: an entry just added has no widget yet either, and a resize
// of the list while it is added must leave it there.
constexpr int FillerRole = Qt::UserRole + 1;
constexpr int ExamplePlanSaveDelayMs = 400;

void SetPlanData(QListWidgetItem *item, HProgramPlan *plan)
{
    item->setData(Qt::UserRole, QVariant::fromValue<void *>(plan));
}

// The plan in `from` under a new name into `to`, its picture beside: a rename
// that cannot go into the plan's own file.
bool WriteRenamedCopy(const QString &from, const QString &picture, const QString &to, const QString &name)
{
    QFile plan(from);
    const QJsonDocument read = QJsonDocument::fromJson(plan.open(QIODevice::ReadOnly) ? plan.readAll() : QByteArray());
    if (!read.isObject())
        return false;
    QJsonObject renamed = read.object();
    renamed.insert(QStringLiteral("name"), name);
    if (!Lumo::HFileWriter::WriteWhole(to, QJsonDocument(renamed).toJson(QJsonDocument::Indented)))
        return false;
    QFile image(picture);
    // Without a picture of its own the entry shows none, as before.
    return !image.open(QIODevice::ReadOnly) || Lumo::HFileWriter::WriteWhole(to + ".png", image.readAll());
}

} // namespace

HProgramPlan *ProjectsAndPlans::PlanOf(const QListWidgetItem *item)
{
    if (!item)
        return nullptr;
    const QVariant data = item->data(Qt::UserRole);
    return data.userType() == QMetaType::VoidStar ? static_cast<HProgramPlan *>(data.value<void *>()) : nullptr;
}

HPlanItemWidget *ProjectsAndPlans::EntryOf(QListWidgetItem *item) const
{
    return qobject_cast<HPlanItemWidget *>(m.PlanListWidget->itemWidget(item));
}

QList<QListWidgetItem *> ProjectsAndPlans::PlanItems(int count) const
{
    QList<QListWidgetItem *> items;
    if (!m.PlanListWidget)
        return items;
    for (int row = 0; row < qMin(count, m.PlanListWidget->count()); ++row) {
        QListWidgetItem *item = m.PlanListWidget->item(row);
        if (PlanOf(item))
            items << item;
    }
    return items;
}

QList<QListWidgetItem *> ProjectsAndPlans::PlanItems() const
{
    return PlanItems(m.PlanListWidget ? m.PlanListWidget->count() : 0);
}

QListWidgetItem *ProjectsAndPlans::PlanItemOf(const QString &id) const
{
    for (QListWidgetItem *item : PlanItems(GetPlanCount())) {
        if (PlanOf(item)->id == id)
            return item;
    }
    return nullptr;
}

QListWidgetItem *ProjectsAndPlans::PlanItemOfFile(const QString &file) const
{
    for (QListWidgetItem *item : PlanItems(GetPlanCount())) {
        if (PlanOf(item)->file == file)
            return item;
    }
    return nullptr;
}

QWidget *ProjectsAndPlans::CreatePlanItemWidget(HProgramPlan *plan)
{
    if (!plan)
        return nullptr;
    auto *entry = new HPlanItemWidget(m.entrySize, m.planPictureSize, plan->thumbnail, plan->name, plan,
                                      plan->checked, nullptr);
    connect(entry, &HPlanItemWidget::DeletePlan, this, &ProjectsAndPlans::DeletePlanSlot);
    connect(entry, &HPlanItemWidget::ShowInputPlanNameDialogSignal, this,
            &ProjectsAndPlans::ShowInputPlanNameDialogSlot);
    connect(entry, &HPlanItemWidget::PlanRenameSignal, this, &ProjectsAndPlans::PlanRenameSignalSlot);
    connect(entry, &HPlanItemWidget::SetPlayingPlanSignal, this, &ProjectsAndPlans::SetPlayingPlanSlot);
    connect(entry, &HPlanItemWidget::UpdatePlanSignal, this, &ProjectsAndPlans::UpdatePlanSlot);
    connect(&window, &MainWindow::RefreshPlanUISignal, entry, &HPlanItemWidget::RefreshPlanUISlot);
    return entry;
}

QWidget *ProjectsAndPlans::TakeMovedPlan(HProgramPlan *&plan)
{
    // The list hands over a copy of the moved entry's record; the entry goes on
    // with the project's own record, so that a rename or delete reaches it.
    for (HProgramPlan *own : qAsConst(m.projectPlans)) {
        if (plan && own != plan && own->id == plan->id) {
            delete plan;
            plan = own;
            break;
        }
    }
    // The list puts the new entry in place once this returns.
    QTimer::singleShot(0, this, &ProjectsAndPlans::FollowPlanListOrder);
    return CreatePlanItemWidget(plan);
}

void ProjectsAndPlans::FollowPlanListOrder()
{
    QList<HProgramPlan *> ordered;
    for (QListWidgetItem *item : PlanItems()) {
        if (m.projectPlans.contains(PlanOf(item)) && !ordered.contains(PlanOf(item)))
            ordered << PlanOf(item);
    }
    for (HProgramPlan *plan : qAsConst(m.projectPlans)) {
        if (!ordered.contains(plan))
            ordered << plan;
    }
    if (ordered != m.projectPlans) {
        m.projectPlans = ordered;
        m.projectModified = true;
    }
}

void ProjectsAndPlans::RefreshPlanList()
{
    if (!m.PlanListWidget)
        return;
    ClearPlanList();
    // The plans go in front, in the project's order, before any blank cells
    // behind the add entry. No events run during the walk: a report that adds
    // a plan (a save's) would change the list being walked; it comes after.
    int row = 0;
    for (HProgramPlan *plan : qAsConst(m.projectPlans)) {
        auto *item = new QListWidgetItem;
        QWidget *entry = CreatePlanItemWidget(plan);
        if (!entry) {
            delete item;
            continue;
        }
        item->setSizeHint(m.entrySize);
        SetPlanData(item, plan);
        m.PlanListWidget->insertItem(row++, item);
        m.PlanListWidget->setItemWidget(item, entry);
    }
    // The blank cells fit the entries now in front of them.
    UpdatePlanEmptyDataToList();
}

void ProjectsAndPlans::ClearPlanList()
{
    if (!m.PlanListWidget)
        return;
    // The blank cells the panel's size brought may follow the add entry: it is
    // the last add entry that stays, not the last cell.
    for (int row = AddEntryRow() - 1; row >= 0; --row)
        RemovePlanListItem(m.PlanListWidget->item(row));
    if (AddEntryRow() < 0) {
        while (m.PlanListWidget->count() > 0)
            RemovePlanListItem(m.PlanListWidget->item(0));
    }
}

void ProjectsAndPlans::RemovePlanListItem(QListWidgetItem *item)
{
    if (!item)
        return;
    // The list lets go of an entry's widget when the entry is taken out, so the
    // widget is fetched while the entry is still in.
    QWidget *widget = m.PlanListWidget->itemWidget(item);
    if (widget) {
        // Its record may go before the widget does: nothing reaches it any more.
        widget->disconnect();
        QObject::disconnect(&window, nullptr, widget, nullptr);
        widget->hide();
        // A gesture of this very entry (its delete button or menu) may still be
        // on the stack, so the widget goes once control is back in the event loop.
        widget->deleteLater();
    }
    m.PlanListWidget->takeItem(m.PlanListWidget->row(item));
    delete item;
}

void ProjectsAndPlans::AddPlanAddButtonItem()
{
    if (!m.PlanListWidget)
        return;
    auto *addEntry = new HAddListItemWidget(0, m.entrySize);
    connect(addEntry, &HAddListItemWidget::AddItemButtonClickSignal, this, &ProjectsAndPlans::AddItemButtonClickSlot);
    auto *item = new QListWidgetItem;
    item->setSizeHint(m.entrySize);
    item->setData(Qt::UserRole, AddEntryMarker);
    m.PlanListWidget->addItem(item);
    m.PlanListWidget->setItemWidget(item, addEntry);
    // Fillers follow the list's size from now on.
    m.PlanListWidget->viewport()->installEventFilter(this);
}

bool ProjectsAndPlans::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && m.PlanListWidget && watched == m.PlanListWidget->viewport())
        UpdatePlanEmptyDataToList();
    return QObject::eventFilter(watched, event);
}

int ProjectsAndPlans::GetPlanCount() const
{
    return qMax(AddEntryRow(), 0);
}

int ProjectsAndPlans::AddEntryRow() const
{
    if (!m.PlanListWidget)
        return -1;
    for (int row = m.PlanListWidget->count() - 1; row >= 0; --row) {
        const QListWidgetItem *item = m.PlanListWidget->item(row);
        if (item->data(Qt::UserRole) == QVariant(AddEntryMarker))
            return row;
    }
    return -1;
}

bool ProjectsAndPlans::PlanLimitReached()
{
    if (GetPlanCount() < PlanLimit)
        return false;
    HMessageBox(&window, MainWindow::tr("Tips"), MainWindow::tr("Supports up to 20 plans"), MainWindow::tr("OK"),
                QString(), QString())
        .exec();
    return true;
}

QStringList ProjectsAndPlans::PlanNamesOf(const QList<QListWidgetItem *> &items)
{
    QStringList names;
    for (const QListWidgetItem *item : items)
        names << PlanOf(item)->name;
    return names;
}

QString ProjectsAndPlans::DefaultPlanName() const
{
    // The name is translated when asked for, so no retranslation of the window is needed first.
    return PlanNames::DefaultPlanName(PlanNamesOf(PlanItems()));
}

bool ProjectsAndPlans::PlanNameExists(const QString &name) const
{
    return PlanNames::PlanNameExists(name, PlanNamesOf(PlanItems(GetPlanCount())));
}

void ProjectsAndPlans::CheckIfPlanNameExistsSlot(QString name)
{
    emit window.CheckPlanNameFinishedSignal(PlanNameExists(name));
}

void ProjectsAndPlans::ShowInputPlanNameDialogSlot(int type, const QString &id, const QString &name)
{
    // A new plan beyond the limit would be saved and made current without an entry.
    if (type == 0 && PlanLimitReached())
        return;
    if (!planNameDialog) {
        planNameDialog = std::make_unique<HInputPlanNameDialog>(&window);
        connect(planNameDialog.get(), &HInputPlanNameDialog::PlanNameDialogCloseSignal, this,
                &ProjectsAndPlans::PlanNameDialogCloseSlot);
        connect(planNameDialog.get(), &HInputPlanNameDialog::CheckIfPlanNameExistsSignal, this,
                &ProjectsAndPlans::CheckIfPlanNameExistsSlot);
        connect(&window, SIGNAL(CheckPlanNameFinishedSignal(bool)), planNameDialog.get(),
                SLOT(CheckPlanNameFinishedSlot(bool)));
    }
    planNameDialog->SetInfo(name.isEmpty() ? DefaultPlanName() : name, type, id);
    planNameDialog->exec();
}

void ProjectsAndPlans::RetranslatePlanNameDialogTitle()
{
    if (planNameDialog)
        planNameDialog->SetTitle(QCoreApplication::translate("HInputPlanNameDialog", "Input Plan Name"));
}

void ProjectsAndPlans::RetranslatePlanNameDialog()
{
    if (planNameDialog)
        planNameDialog->RetranslateUi();
}

void ProjectsAndPlans::PlanNameDialogCloseSlot(QString name, int type, QString id)
{
    if (type != 0) {
        if (QListWidgetItem *item = PlanItemOf(id))
            EntryOf(item)->RenamePlan(name);
        return;
    }
    SaveCanvasAsNewPlan(name);
}

void ProjectsAndPlans::SaveCanvasAsNewPlan(const QString &name)
{
    const QString newId = Lumo::HStringHelper::CreateUUidString();
    const QString file = m.programFolder + newId + ".lmp";
    const CurrentProjectInfo before = m.projectInfo;
    MakeCurrent(newId, name, file);
    if (EngineWrotePlan(file))
        return;
    // Unwritten, the plan gets no entry; left current, a later save would write
    // whatever the canvas shows by then under its name, such as the next plan of
    // a switch that an area's edit held. Put back before the notice, whose event
    // loop may switch plans.
    MakeCurrent(before.inUsePlanId, before.inUsePlanName, before.inUsePlanFile);
    ReportPlanNotWritten(name, {file});
}

void ProjectsAndPlans::MakeCurrent(const QString &id, const QString &name, const QString &file)
{
    m.projectInfo.inUsePlanId = id;
    m.projectInfo.inUsePlanName = name;
    m.projectInfo.inUsePlanFile = file;
    RememberPlanOnAir();
}

bool ProjectsAndPlans::EngineWrotePlan(const QString &file)
{
    // The canvas plays the current plan from now on: a new plan's play begins.
    Lumo::HProgramSave save(file, m.projectInfo.inUsePlanId, m.projectInfo.inUsePlanName);
    return SendCommand(&save) == Lumo::StagecoreWindow::PlanWritten || !m.playoutWindow;
}

bool ProjectsAndPlans::WritePlan(const QString &file)
{
    if (EngineWrotePlan(file))
        return true;
    ReportPlanNotWritten(m.projectInfo.inUsePlanName, {file});
    return false;
}

void ProjectsAndPlans::ReportPlanNotWritten(const QString &name, const QStringList &files)
{
    const Lumo::HD3DManagement *engine = PlayoutEngine();
    // The engine refuses while an edit holds the switch: the file is not to blame.
    const QString held = engine && engine->HoldsProgramLoad()
        ? tr("an area's edit is open and the canvas still shows the plan before")
        : QString();
    QStringList refusals;
    for (const QString &file : files)
        refusals << UnsavedPlans::Refusal(file, held.isEmpty() ? WhyNotWritableHere(file) : held);
    LogError("[MainWindow],[WritePlan={}] the plan file could not be written",
             qPrintable(name + ": " + refusals.join(", ")));
    QString text = tr("The plan \"%1\" has not been saved. It could not be written to:\n%2")
                       .arg(name, refusals.join('\n'));
    const QString leftAt = engine ? engine->UnreadableLeftAt() : QString();
    if (!leftAt.isEmpty())
        text += "\n" + tr("Its unreadable file could not be put back and is kept as:\n%1")
                           .arg(QDir::toNativeSeparators(leftAt));
    ShowNotice(text);
}

bool ProjectsAndPlans::SaveCurrentPlan()
{
    const QString &id = m.projectInfo.inUsePlanId;
    // A plan whose file is missing keeps it missing until it is edited: its
    // file may come back.
    if (!id.isEmpty() && !CurrentPlanFileMissingUnchanged()) {
        const QString file = WriteIntoPlanFile(id, [this](const QString &choice) { return EngineWrotePlan(choice); });
        if (file.isEmpty()) {
            if (!KeepCurrentPlan(id))
                return false;
        } else {
            // What was kept of it before is older than the canvas just written.
            unsavedPlans.Remove(id);
            FollowWrittenPlanFile(id, file);
        }
    }
    m.planModified = false;
    return true;
}

bool ProjectsAndPlans::KeepCurrentPlan(const QString &id)
{
    const Lumo::HD3DManagement *engine = PlayoutEngine();
    // While an edit holds the switch the engine's record is the plan before's:
    // nothing of this plan to keep, and the file is not to blame.
    if (engine && engine->HoldsProgramLoad()) {
        ReportPlanNotWritten(PlanNameOfId(id), {PlanFileFor(id)});
        return false;
    }
    QString reason;
    return KeepUnsavedPlan(id, &reason);
}

QString ProjectsAndPlans::WriteCanvasIntoPlan(const QString &id)
{
    const QString written = WriteIntoPlanFile(id, [this](const QString &file) { return EngineWrotePlan(file); });
    if (written.isEmpty())
        ReportPlanNotWritten(PlanNameOfId(id), {PlanFileFor(id)});
    return written;
}

// The edits go into the file the plan is read from: a show folder that keeps
// its plans beside its project keeps them there for every account and every
// copy of it, and a folder that takes no write for now (a share gone away or
// back read-only) has the edits wait for it rather than go elsewhere unasked.
// The program folder takes a plan without a file of its own under its id, one
// whose file is another show's, one whose folder was missing already when the
// show was opened (a show carried here without it) and still is, and one shown
// while its file could not be read and may come back: its canvas holds nothing
// of that file.
QString ProjectsAndPlans::PlanFileFor(const QString &id) const
{
    const QString own = PlanFileOf(id);
    if (own.isEmpty())
        return m.programFolder + id + ".lmp";
    const QString show = m.projectInfo.projectFile;
    if (FallbackPlanFile::IsAnotherShows(own, show, id) || FolderAwaySinceOpening(own) || unreadPlanFiles.Has(id))
        return FallbackPlanFile::Of(m.programFolder, show, id);
    return own;
}

QString ProjectsAndPlans::WriteIntoPlanFile(const QString &id, const std::function<bool(const QString &)> &write)
{
    const QString file = PlanFileFor(id);
    return ShowGoneReason(file).isEmpty() && write(file) ? file : QString();
}

QString ProjectsAndPlans::PlanFileOf(const QString &id) const
{
    for (const HProgramPlan *plan : qAsConst(m.projectPlans)) {
        if (plan->id == id)
            return plan->file;
    }
    return QString();
}

// A plan written into the program folder because its own file could not be:
// its record names that file and the picture the engine writes beside it from
// now on, so that a switch loads what was written, and the project lists it
// once saved.
void ProjectsAndPlans::FollowWrittenPlanFile(const QString &id, const QString &file)
{
    RememberKeptEdit(id, file);
    if (m.projectInfo.inUsePlanId == id)
        m.projectInfo.inUsePlanFile = file;
    for (HProgramPlan *plan : qAsConst(m.projectPlans)) {
        if (plan->id != id || plan->file == file)
            continue;
        if (FolderAwaySinceOpening(plan->file))
            ShowNoticeAside(tr("The folder of the plan \"%1\" has been missing since the project was opened:\n%2\nIts "
                               "changes were saved in this computer's program folder instead:\n%3")
                                .arg(plan->name, QDir::toNativeSeparators(QFileInfo(plan->file).absolutePath()),
                                     QDir::toNativeSeparators(file)));
        plan->file = file;
        plan->thumbnail = file + ".png";
        m.projectModified = true;
    }
}

void ProjectsAndPlans::AddItemButtonClickSlot(int type)
{
    if (PlanLimitReached() || type != 0)
        return;
    Lumo::HProgramSaveAs saveAs(0);
    SendCommand(&saveAs);
}

void ProjectsAndPlans::on_actionAddNewPlan_triggered()
{
    AddItemButtonClickSlot(0);
}

void ProjectsAndPlans::AddPlanItem(const QString &id, const QString &name, const QString &cutfile,
                                   const QString &filepath, bool checked)
{
    const int count = GetPlanCount();
    if (count >= PlanLimit || !m.PlanListWidget)
        return;
    auto *plan = new HProgramPlan;
    plan->file = filepath;
    plan->id = id;
    plan->name = name;
    plan->thumbnail = cutfile;
    plan->checked = checked;
    auto *item = new QListWidgetItem;
    item->setSizeHint(m.entrySize);
    SetPlanData(item, plan);
    m.PlanListWidget->insertItem(count, item);
    m.PlanListWidget->setItemWidget(item, CreatePlanItemWidget(plan));
    // A row added and taken again makes the list lay its entries out anew.
    m.PlanListWidget->addItem(new QListWidgetItem);
    delete m.PlanListWidget->takeItem(m.PlanListWidget->count() - 1);
    m.projectPlans << plan;
    m.projectModified = true;
}

bool ProjectsAndPlans::UpdatePlanItem(const QString &id)
{
    QListWidgetItem *item = PlanItemOf(id);
    if (!item)
        return false;
    const HProgramPlan *plan = PlanOf(item);
    emit window.RefreshPlanUISignal(id, plan->name, plan->thumbnail);
    return true;
}

void ProjectsAndPlans::UpdatePlanSlot(HProgramPlan *programPlan)
{
    if (!programPlan)
        return;
    const QString id = programPlan->id;
    const QString file = WriteCanvasIntoPlan(id);
    if (file.isEmpty())
        return;
    // What was kept of it before is older than the canvas just written.
    unsavedPlans.Remove(id);
    FollowWrittenPlanFile(id, file);
    UpdatePlanItem(id);
}

void ProjectsAndPlans::PlanRenameSignalSlot(HProgramPlan *programPlan)
{
    if (!programPlan)
        return;
    m.projectModified = true;
    FollowRenamedPlan(*programPlan);
    const QString id = programPlan->id;
    const QString source = programPlan->file;
    const QString picture = programPlan->thumbnail;
    const QString name = programPlan->name;
    const QString file = WriteIntoPlanFile(id, [&](const QString &target) {
        return target == source ? Lumo::JsonFileHelper::RenameDetailPlan(target, name)
                                : WriteRenamedCopy(source, picture, target, name);
    });
    // The project file keeps the name all the same.
    if (!file.isEmpty())
        FollowWrittenPlanFile(id, file);
}

void ProjectsAndPlans::DeletePlanSlot(const QString &id)
{
    QListWidgetItem *item = PlanItemOf(id);
    if (!item || !AskToDeletePlan(*PlanOf(item)))
        return;
    // The question's event loop may have changed the list.
    item = PlanItemOf(id);
    if (!item)
        return;
    HProgramPlan *plan = PlanOf(item);
    const bool wasCurrent = plan->id == m.projectInfo.inUsePlanId;
    RemovePlanListItem(item);
    m.projectPlans.removeAll(plan);
    delete plan;
    m.projectModified = true;
    // Its timed switches go with it.
    FollowPlansInTiming();
    UpdatePlanTimingTimer();
    if (wasCurrent)
        LeaveDeletedPlan();
}

void ProjectsAndPlans::LeaveDeletedPlan()
{
    // Left current, the deleted plan would be saved again and come back as a new
    // entry; so would its unsaved canvas edits at the switch.
    m.planModified = false;
    const QList<QListWidgetItem *> remaining = PlanItems(GetPlanCount());
    if (!remaining.isEmpty()) {
        SwitchToPlan(PlanOf(remaining.first()));
        return;
    }
    MakeCurrent(QString(), QString(), QString());
    Lumo::HProgramLoad unload;
    SendCommand(&unload);
}

void ProjectsAndPlans::CreateExamplePlan()
{
    // Blank cells may follow the add entry: only plan entries count.
    if (GetPlanCount() > 0)
        return;
    const QString newId = Lumo::HStringHelper::CreateUUidString();
    MakeCurrent(newId, MainWindow::tr("example plan"), m.programFolder + newId + ".lmp");
    WritePlan(m.projectInfo.inUsePlanFile);
    QTimer::singleShot(ExamplePlanSaveDelayMs, this, [this] {
        Lumo::HProgramSaveAs saveInPlace(1);
        SendCommand(&saveInPlace);
    });
}

void ProjectsAndPlans::UpdatePlanEmptyDataToList()
{
    if (!m.PlanListWidget)
        return;
    QListWidget &list = *m.PlanListWidget;
    const int spacing = list.spacing();
    const int cellWidth = m.entrySize.width() + 2 * spacing;
    const int cellHeight = m.entrySize.height() + 2 * spacing;
    if (cellWidth <= 0 || cellHeight <= 0)
        return;
    const QSize viewport = list.viewport()->size();
    const int columns = viewport.width() / cellWidth;
    // Narrower than one cell: no row can be laid out, so the fillers stay as they are.
    if (columns <= 0)
        return;
    const int rows = (viewport.height() + cellHeight - 1) / cellHeight;
    const int target = columns * rows;
    int last = -1;
    for (int row = list.count() - 1; row >= 0 && last < 0; --row) {
        if (list.itemWidget(list.item(row)))
            last = row;
    }
    const int lastRowEnd = last < 0 ? -1 : (last / columns + 1) * columns - 1;
    while (list.count() < target) {
        auto *filler = new QListWidgetItem;
        filler->setSizeHint(m.entrySize);
        filler->setFlags(filler->flags() & ~Qt::ItemIsSelectable);
        filler->setData(FillerRole, true);
        list.addItem(filler);
    }
    for (int row = list.count() - 1; row >= target; --row) {
        if (row > lastRowEnd && list.item(row)->data(FillerRole).toBool())
            delete list.takeItem(row);
    }
}
