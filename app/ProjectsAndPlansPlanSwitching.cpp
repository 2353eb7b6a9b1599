// Plan switching: the current plan, its check mark, the play buttons of the
// entries and previous and next, of which at most one is carried out in 1.6 s.
#include "ProjectsAndPlans.h"

#include "HDragListWidget.h"
#include "HLoading.h"
#include "HLogger.h"
#include "HPlanItemWidget.h"
#include "HProgramLoad.h"
#include "HProgramPlan.h"
#include "MainWindow.h"
#include "PlanSwitchGuard.h"
#include "PlanSwitchTargets.h"
#include "StagecoreWindow.h"

#include <HD3DManagement.h>
#include <HMessageBox.h>

#include <QDir>
#include <QHash>
#include <QListWidgetItem>
#include <QTimer>

namespace {

// Each resource once, by the names its areas carry (the operator knows it by
// them, not by its record's file), with its record's path beside them.
QStringList UnreadResourceLines(const QList<Lumo::HArea> &areas)
{
    QStringList files;
    QHash<QString, QStringList> names;
    for (const Lumo::HArea &area : areas) {
        if (!files.contains(area.lmprFile))
            files << area.lmprFile;
        QStringList &carried = names[area.lmprFile];
        if (!area.aliasName.isEmpty() && !carried.contains(area.aliasName))
            carried << area.aliasName;
    }
    QStringList lines;
    for (const QString &file : files) {
        const QString path = QDir::toNativeSeparators(file);
        lines << (names.value(file).isEmpty() ? path : names.value(file).join(", ") + ": " + path);
    }
    return lines;
}

} // namespace

void ProjectsAndPlans::RefreshPlanCheckedMarks()
{
    for (QListWidgetItem *item : PlanItems()) {
        if (HPlanItemWidget *entry = EntryOf(item))
            entry->SetChecked(PlanOf(item)->id == m.projectInfo.inUsePlanId);
    }
}

void ProjectsAndPlans::SwitchToPlan(HProgramPlan *plan, const QString &fileContent)
{
    if (!plan)
        return;
    // However made, the switch a timed one waits to make is done.
    if (heldSwitch && heldSwitch->planId == plan->id)
        heldSwitch.reset();
    // A drag under way belongs to the plan it began in.
    Lumo::HD3DManagement *engine = PlayoutEngine();
    if (engine && engine->TakeDragChange())
        m.planModified = true;
    // The edits on the canvas belong to the plan it shows: they go into its file
    // before the canvas is replaced, or are kept until a file takes them.
    if (m.planModified)
        SaveOrKeepCurrentPlan();
    WriteKeptPlans();
    MakeCurrent(plan->id, plan->name, plan->file);
    // A plan whose edits are still kept shows them again, as changes not yet
    // saved, from memory: no disk has to take them first. They stay kept, and
    // named wherever unsaved plans are, until a write takes them.
    const bool kept = unsavedPlans.Has(plan->id);
    Lumo::HProgramLoad load(plan->id, plan->name, plan->file);
    if (kept) {
        load.content = QString::fromUtf8(unsavedPlans.Content(plan->id));
    } else {
        load.content = fileContent;
        load.contentSaved = !fileContent.isEmpty();
    }
    SendCommand(&load);
    if (kept)
        m.planModified = true;
    FollowPlanShown(*plan);
    RefreshPlanCheckedMarks();
    TellWhatLoadMissed(plan->name, plan->file, {plan});
}

void ProjectsAndPlans::SaveOrKeepCurrentPlan()
{
    m.planModified = false;
    const QString id = m.projectInfo.inUsePlanId;
    if (id.isEmpty())
        return;
    const QString file = WriteIntoPlanFile(id, [this](const QString &choice) { return EngineWrotePlan(choice); });
    if (file.isEmpty()) {
        QString reason;
        if (!KeepUnsavedPlan(id, &reason))
            ShowNoticeAside(tr("The plan \"%1\" could not be saved to\n%2\n(%3).\nIts changes are kept and saved as soon "
                               "as the file can be written; the plan switch went ahead.")
                                .arg(unsavedPlans.Name(id), QDir::toNativeSeparators(PlanFileFor(id)), reason));
        return;
    }
    // What was kept of it before is older than what was just written.
    unsavedPlans.Remove(id);
    FollowWrittenPlanFile(id, file);
}

bool ProjectsAndPlans::KeepUnsavedPlan(const QString &id, QString *reason)
{
    const Lumo::HD3DManagement *engine = PlayoutEngine();
    if (!engine)
        return true;
    // What the save would have written, also where it was not tried.
    const QByteArray content = engine->CanvasProgramText().toUtf8();
    const QString file = PlanFileFor(id);
    // Once more by hand, for the system's own words on why the file takes nothing.
    *reason = ShowGoneReason(file);
    if (reason->isEmpty() && UnsavedPlans::WriteContent(file, content, reason)) {
        unsavedPlans.Remove(id);
        FollowWrittenPlanFile(id, file);
        return true;
    }
    unsavedPlans.Keep(id, PlanNameOfId(id), content);
    unsavedPlans.SetRefusals(id, {UnsavedPlans::Refusal(file, *reason)});
    // Closing and exit ask to save while a plan waits.
    m.projectModified = true;
    HLogger::Instance()->log(HLogLevel::Error, "[MainWindow],[KeepUnsavedPlan={}] the plan file could not be written: {}",
                             file.toStdString(), reason->toStdString());
    return false;
}

bool ProjectsAndPlans::WriteKeptPlans()
{
    // The plan shown goes too: what is kept of it is older than the canvas
    // and newer than its file, and the canvas stays marked changed.
    for (const QString &id : unsavedPlans.Ids()) {
        const QByteArray content = unsavedPlans.Content(id);
        QStringList refusals;
        const QString file = WriteIntoPlanFile(id, [&](const QString &choice) {
            QString reason;
            if (UnsavedPlans::WriteContent(choice, content, &reason))
                return true;
            refusals << UnsavedPlans::Refusal(choice, reason);
            return false;
        });
        if (file.isEmpty()) {
            // Not tried where the show is gone.
            const QString tried = PlanFileFor(id);
            if (refusals.isEmpty())
                refusals << UnsavedPlans::Refusal(tried, WhyNotWritableHere(tried));
            unsavedPlans.SetRefusals(id, refusals);
            continue;
        }
        unsavedPlans.Remove(id);
        FollowWrittenPlanFile(id, file);
        LogManual("[MainWindow],[WriteKeptPlans={}] the kept plan was saved", qPrintable(file));
    }
    return unsavedPlans.IsEmpty();
}

void ProjectsAndPlans::ShowNoticeAside(const QString &text)
{
    auto *box = new HMessageBox(&window, tr("Tips"), text, tr("OK"), "", "");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void ProjectsAndPlans::TellWhatLoadMissed(const QString &name, const QString &file, const QList<HProgramPlan *> &plans,
                                          TellAgain again)
{
    const Lumo::HD3DManagement *engine = PlayoutEngine();
    if (!engine)
        return;
    const QString missing = MissingPlanFilesText(plans);
    if (!missing.isEmpty() && !toldMissed.contains(missing)) {
        toldMissed.insert(missing);
        // Beside the window: a player that opens the show unattended goes on
        // with the plans it has.
        QTimer::singleShot(0, this, [this, missing] { ShowNoticeAside(missing); });
    }
    QStringList notices;
    if (!file.isEmpty() && engine->UnreadProgramFile() == file)
        notices << tr("The plan \"%1\" could not be read, so it shows no areas:\n%2\nThe file is kept as it is; "
                      "a save of this plan first keeps it beside under its name ending in \".unreadable\".")
                       .arg(name, QDir::toNativeSeparators(file));
    const QStringList resources = UnreadResourceLines(engine->UnmadeAreas());
    if (!resources.isEmpty())
        notices << tr("These resources of the plan \"%1\" are missing or could not be read:\n%2\nKeep their areas "
                      "in the plan as they were until the resources can be read again, or remove them from the plan?")
                       .arg(name, resources.join('\n'));
    const QString text = notices.join("\n\n");
    if (text.isEmpty() || (again == TellAgain::No && toldMissed.contains(text)))
        return;
    toldMissed.insert(text);
    // Said once the switch or the opening is done, not from inside it.
    if (resources.isEmpty())
        QTimer::singleShot(0, this, [this, text] { ShowNotice(text); });
    else
        QTimer::singleShot(0, this, [this, text, file] { AskToKeepUnreadAreas(text, file); });
}

void ProjectsAndPlans::AskToKeepUnreadAreas(const QString &text, const QString &file)
{
    // Keeping is the first button, and what Enter, Escape and closing give.
    const int removeButton = 2;
    if (HMessageBox(&window, tr("Tips"), text, tr("Keep"), tr("Remove"), "").exec() != removeButton)
        return;
    // The engine leaves them out only while it still shows the plan asked about.
    if (Lumo::HD3DManagement *engine = PlayoutEngine())
        engine->RemoveUnmadeAreas(file);
}

QStringList ProjectsAndPlans::PlanIds(int count) const
{
    QStringList ids;
    for (int row = 0; row < count; ++row) {
        const HProgramPlan *plan = PlanOf(m.PlanListWidget->item(row));
        ids << (plan ? plan->id : QString());
    }
    return ids;
}

HProgramPlan *ProjectsAndPlans::PlanAt(int row) const
{
    return m.PlanListWidget ? PlanOf(m.PlanListWidget->item(row)) : nullptr;
}

bool ProjectsAndPlans::SwitchIsSettling()
{
    if (!m.planSwitchGuard->IsBusy())
        return false;
    // The asked-for switch is dropped; the display shows until the running one has settled.
    if (m.loading)
        m.loading->SetText(MainWindow::tr("Load"));
    window.StartLoading(0);
    m.planSwitchGuard->StartWait();
    return true;
}

void ProjectsAndPlans::StartSwitchSettling()
{
    m.planSwitchGuard->SetBusy(true);
    m.planSwitchGuard->StartCoolDown();
}

void ProjectsAndPlans::SetPlayingPlanSlot(HProgramPlan *programPlan)
{
    if (!programPlan || SwitchIsSettling())
        return;
    StartSwitchSettling();
    SwitchToPlan(programPlan);
}

void ProjectsAndPlans::on_toolButtonPrevious_clicked()
{
    SwitchBeside(false);
}

void ProjectsAndPlans::on_toolButtonNext_clicked()
{
    SwitchBeside(true);
}

void ProjectsAndPlans::SwitchBeside(bool next)
{
    const int count = GetPlanCount();
    if (count == 0 || SwitchIsSettling() || count == 1)
        return;
    const QStringList ids = PlanIds(count);
    const QString &current = m.projectInfo.inUsePlanId;
    StartSwitchSettling();
    SwitchToPlan(PlanAt(next ? PlanSwitchTargets::Next(ids, current) : PlanSwitchTargets::Previous(ids, current)));
}
