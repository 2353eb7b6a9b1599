// Renders the start page with three recent projects, one of them with a collage
// of its pictures, into PNG files to be looked at: start_page_look <output folder>.
//   startpage-list.png     the table (list mode), in the frame
//   startpage-preview.png  the cards (picture mode), in the frame
//   startpage-table.png, startpage-cards.png  the two lists alone
#include "HD3DProject.h"
#include "HProjectListTableWidget.h"
#include "MainWindow.h"
#include "RecentProjects.h"
#include "resources/IHResourceFile.h"

#include <LookPicture.h>
#include <LookMainWindow.h>
#include <LookProgram.h>

#include <functional>
#include <QDir>
#include <QListWidget>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The saved project's local library: image resources with gradient pictures.
void FillLibrary(Lumo::HD3DProject &project, LookSession &look, int pictures)
{
    const QColor colours[][2] = {{"#1B8AEC", "#F2A541"}, {"#2EC4B6", "#1F2041"}, {"#E71D36", "#FF9F1C"},
                                 {"#6A4C93", "#8AC926"}, {"#FFCA3A", "#1982C4"}};
    QList<Lumo::HResourceItem *> entries;
    for (int index = 0; index < pictures; ++index) {
        Lumo::IHResourceFile record;
        record.pluginType = "image";
        record.data.thumbnail = look.Path(QString("res/picture%1.png").arg(index));
        DiagonalGradient(QSize(480, 270), colours[index][0], colours[index][1]).save(record.data.thumbnail);
        record.fileDes = look.Path(QString("res/picture%1.lmpr").arg(index));
        record.Save(record.fileDes);
        entries << new Lumo::HResourceFile(record.fileDes);
    }
    project.resourceManager->copyResourceList(entries);
}

// Whatever is pending runs, and the condition then holds.
bool Settled(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 5000);
}

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    if (!look.Ready())
        return 1;
    QDir().mkpath(look.Path("res"));
    QDir().mkpath(look.Path("project"));

    LookMainWindow program;
    MainWindow *window = &program.Window();
    LookFrame &frame = program.Frame();
    frame.showMaximized();

    MainWindowMembers &m = window->Members();
    m.projectFolder = look.Path("project/");
    m.programPictureFolder = LookSession::AppDir() + "/ShowImg/";
    RecentProjects recent(*window, m);
    FillLibrary(*m.savedProject, look, 5);
    m.projectInfo.projectId = "hall-a";
    recent.AddRecentOpenRecord("/home/operator/shows/Hall A/expo.lmpp", "");
    FillLibrary(*m.savedProject, look, 0);
    recent.AddRecentOpenRecord("/home/operator/shows/lobby.lmpp", "");
    recent.AddRecentOpenRecord("/media/usb/Spring campaign/spring-2026.lmpp", "");
    recent.RefreshProjectList();
    // Without the project side the mode buttons are disabled; the look shows them as they will be.
    m.toolButtonShowList->setEnabled(true);
    m.toolButtonShowPreview->setEnabled(true);

    // The frame fills the screen once it is shown; the table then fits its page.
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    bool ok = QTest::qWaitForWindowExposed(&frame) && Settled([&] {
        QWidget *table = m.listWidgetProjectListMode;
        return frame.width() >= screen.width() - 10 && table->isVisible()
            && table->geometry().right() < m.pageProShowList->width();
    });
    frame.repaint();
    look.Report(ok && look.ScreenArea(frame).save(look.Path("startpage-list.png")), "startpage-list.png");
    look.Save(*m.stackedWidgetProject, "startpage-table.png");

    recent.on_toolButtonShowPreview_clicked();
    ok = Settled([&] {
        QListWidget *cards = m.listWidgetProjectIconMode;
        return cards->isVisible() && cards->itemWidget(cards->item(cards->count() - 1))->isVisible();
    });
    frame.repaint();
    look.Report(ok && look.ScreenArea(frame).save(look.Path("startpage-preview.png")), "startpage-preview.png");
    look.Save(*m.stackedWidgetProject, "startpage-cards.png");
    return look.ExitCode();
}
