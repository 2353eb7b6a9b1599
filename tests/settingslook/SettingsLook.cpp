// Shows the system settings dialog on both pages, the update dialog offering an
// install, and the about, feedback and reminder dialogs, and saves what the
// screen shows.
#include "HAboutDialog.h"
#include "HDownloadSoftwareDialog.h"
#include "HFeedbackDialog.h"
#include "HPDFReminderDialog.h"
#include "HSoftwareDownloadHelper.h"
#include "SysConfigDialog.h"

#include <LookProgram.h>

#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

void Capture(LookSession &look, QWidget &dialog, const QString &fileName)
{
    if (!dialog.isVisible()) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            qWarning("%s was not exposed; its picture may be empty", dialog.metaObject()->className());
    }
    dialog.repaint(); // what changed since it was shown reaches the screen before the grab
    QApplication::processEvents();
    look.Save(LookSession::ScreenArea(dialog, QMargins(12, 12, 12, 12)), fileName);
}

// Says a package is downloaded and ready.
class ReadyHelper : public Lumo::HSoftwareDownloadHelper
{
public:
    int GetDownloadState() const override { return DownloadFinished; }
    bool checkLocalExistLatestSoftware() const override { return true; }
};

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);

    Lumo::HSysConfigInfo settings;
    settings.autoOpenProject = true;
    SysConfigDialog system(settings, nullptr);
    Capture(look, system, "settings_general.png");
    system.findChild<QToolButton *>("decodingSetToolBtn")->click();
    Capture(look, system, "settings_decoding.png");
    system.hide();

    HDownloadSoftwareDialog update(nullptr);
    update.SetDownloadHelper(new ReadyHelper);
    QMetaObject::invokeMethod(&update, "onTimerOutCheckDownload");
    Capture(look, update, "update_install.png");

    HAboutDialog about(nullptr);
    Capture(look, about, "about.png");
    HFeedbackDialog feedback(nullptr);
    feedback.findChild<QTextEdit *>("textEdit")->setPlainText("The clock area shows yesterday's date after midnight.");
    Capture(look, feedback, "feedback.png");
    HPDFReminderDialog reminder(nullptr);
    Capture(look, reminder, "reminder.png");
    return look.ExitCode();
}
