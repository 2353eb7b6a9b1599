// Shows each name dialog with a warning, the image optimisation size dialog, and
// the plan log viewer with a day of plays and a range of statistics, and saves
// what the screen shows.
#include "HImageOptimization.h"
#include "HInputPlanNameDialog.h"
#include "HInputProjectInfoDialog.h"
#include "HInputResNameDialog.h"
#include "HPlanLogDialog.h"
#include "HTools.h"

#include <LookProgram.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QMargins Shadow(12, 12, 12, 12);

// A window that does not appear in time only causes a warning; the program goes on and still saves
// a picture.
void ShowAndWait(QWidget &widget)
{
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        qWarning("%s was not exposed; its picture may be empty", widget.metaObject()->className());
}

// Shows the dialog if it is not up yet and saves it as the screen shows it.
void Capture(LookSession &look, QWidget &dialog, const QString &fileName)
{
    // The plan log is captured twice. The second time it is already up, so only the repaint below
    // is needed.
    if (!dialog.isVisible())
        ShowAndWait(dialog);
    dialog.repaint(); // what changed since it was shown reaches the screen before the grab
    QApplication::processEvents();
    look.Save(LookSession::ScreenArea(dialog, Shadow), fileName);
}

void PlanNameDialog(LookSession &look)
{
    HInputPlanNameDialog dialog(nullptr);
    // The dialog starts with an acceptable name; the colon typed next is what brings up the
    // warning.
    dialog.SetInfo("Morning", 0, "");
    dialog.findChild<QLineEdit *>("lineEdit")->setText("Morning: lobby");
    Capture(look, dialog, "plan_name_illegal.png");
}

void ProjectDialog(LookSession &look, const QString &folder)
{
    // An empty project file of the same name has to be there before OK is clicked, or there would
    // be nothing to warn about. The temporary QFile closes it at the end of the statement.
    QFile(folder + "/expo.lmpp").open(QIODevice::WriteOnly);
    HInputProjectInfoDialog dialog(nullptr);
    dialog.SetSavePath(folder);
    dialog.findChild<QLineEdit *>("lineEditName")->setText("expo");
    dialog.findChild<QPushButton *>("pushButtonOk")->click();
    Capture(look, dialog, "project_exists.png");
}

void ResourceDialog(LookSession &look)
{
    HInputResNameDialog dialog(nullptr);
    // The name has 50 characters, meant to be over the limit; no click is needed for the warning.
    dialog.SetName("Summer campaign, ground floor screens, version two");
    Capture(look, dialog, "resource_too_long.png");
}

void OptimizationDialog(LookSession &look)
{
    HImageOptimization dialog(1920, 1080, nullptr);
    // 800 by 450 has the same 16:9 shape as 1920 by 1080, so the two values agree even if one
    // field follows the other.
    dialog.findChild<QSpinBox *>("widthSpinBox")->setValue(800);
    dialog.findChild<QSpinBox *>("heightSpinBox")->setValue(450);
    Capture(look, dialog, "image_optimization.png");
}

// Builds one log line; the stamp has whole seconds, and the milliseconds and time zone are fixed
// here. The four values go into a single arg call, so a percent sign in a name is not taken for
// another placeholder.
QString PlayLine(const QString &stamp, const char *play, const char *id, const char *name)
{
    return QString("[%1:123 +01:00][operation] {\"objectType\":\"program\",\"data\":{\"play\":\"%2\", "
                   "\"id\":\"%3\", \"name\":\"%4\"} }\n")
        .arg(stamp, play, id, name);
}

// Writes the log of one day under the name of its date. Opening for writing empties an existing
// file, so the second language run replaces the lines and does not double them. If the file cannot
// be opened, the day stays without a log.
void WriteDay(const QDate &day)
{
    const QString folder = Lumo::HTools::AppConfigLocation() + "/operationLogs";
    QDir().mkpath(folder);
    QFile file(folder + "/Lumo_" + day.toString("yyyy-MM-dd") + ".txt");
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QString date = day.toString("yyyy-MM-dd ");
    // Not all plays are complete: p3 and p4 begin and never end. p1 runs twice, 4 h 30 min and 25
    // min, so the statistics have something to add up.
    const struct { const char *time, *play, *id, *name; } plays[] = {
        {"07:00:00", "begin", "p1", "Morning"},  {"11:30:00", "end", "p1", "Morning"},
        {"11:30:00", "begin", "p2", "Lunch menu"}, {"14:00:00", "end", "p2", "Lunch menu"},
        {"14:00:00", "begin", "p3", "Afternoon offers"}, {"17:45:00", "begin", "p1", "Morning"},
        {"18:10:00", "end", "p1", "Morning"},     {"18:10:00", "begin", "p4", "Evening"},
    };
    for (const auto &p : plays)
        file.write(PlayLine(date + p.time, p.play, p.id, p.name).toUtf8());
}

void PlanLog(LookSession &look, const QString &language, const QString &suffix)
{
    // The days count back from today because the dialog's dates are left as they are for the first
    // picture. Both logs must be written before View is clicked.
    const QDate day = QDate::currentDate();
    WriteDay(day);
    WriteDay(day.addDays(-1));
    HPlanLogDialog dialog(nullptr);
    dialog.SetLanguage(language);
    dialog.findChild<QCheckBox *>("checkBoxAllDay")->setChecked(true);
    dialog.findChild<QPushButton *>("pushButtonView")->click();
    Capture(look, dialog, "plan_log_day" + suffix + ".png");

    // Moving the start back one day makes the range cover both written days.
    dialog.findChild<QDateEdit *>("dateEditStartDate")->setDate(day.addDays(-1));
    dialog.findChild<QCheckBox *>("checkBoxAllDay2")->setChecked(true);
    dialog.findChild<QPushButton *>("pushButtonStatistics")->click();
    // The statistics are on the second tab, which has to be in front to be in the picture.
    dialog.findChild<QTabWidget *>("tabWidget")->setCurrentIndex(1);
    Capture(look, dialog, "plan_log_statistics" + suffix + ".png");
}

} // namespace

int main(int argc, char **argv)
{
    // The plan log reads the per-user configuration folder: use a throw-away one.
    QTemporaryDir config;
    // This must be set before LookProgram starts the application. The folder is declared first, so
    // it is removed only after the program object is gone.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    LookProgram look(argc, argv);
    PlanNameDialog(look);
    ProjectDialog(look, config.path());
    ResourceDialog(look);
    OptimizationDialog(look);
    PlanLog(look, "en", "");
    // The suffix keeps these pictures from overwriting the English ones.
    PlanLog(look, "zh_CN", "_zh");
    return look.ExitCode();
}
