// The main window's start with the real project operations: what the operator
// sees once the start-up has settled.
#include "ModalDialogs.h"
#include "ProjectsAndPlansFixture.h"

#include "MainWindowMembers.h"

#include <HProjectsInfo.h>
#include <HSysConfigInfo.h>
#include <HTools.h>
#include <JsonFileHelper.h>

#include <QAction>
#include <QFile>

// With "Automatically Open Project" on, a last project that is there but no
// project file gets its message, and the program is left on the start page:
// not an empty edit page whose Save would write an empty project over it.
TEST_F(ProjectsAndPlansTest, AnUnreadableLastProjectShowsItsMessageThenTheStartPage)
{
    const QString configer = Lumo::HTools::AppConfigLocation() + "/configer";
    const QString last = root + "/broken.lmpp";
    QFile broken(last);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a project");
    broken.close();
    Lumo::HSysConfigInfo settings;
    settings.autoOpenProject = true;
    ASSERT_TRUE(settings.Save(configer + "/sysconfig.json"));
    Lumo::HProjectsInfo recent;
    recent.lastProjectFile = last;
    ASSERT_TRUE(Lumo::JsonFileHelper::WriteProjectsInfoJsonFile(configer + "/recentProjectFile.json", &recent));

    ModalDialogs::Closer closer;
    MakeWindow();
    EXPECT_EQ(closer.Seen(), QStringList{"HMessageBox"});
    EXPECT_EQ(M().pageMode, 0);
    EXPECT_FALSE(M().actionSaveProject->isEnabled());
    EXPECT_EQ(M().playoutWindow, nullptr);
    QFile::remove(configer + "/sysconfig.json");
    QFile::remove(configer + "/recentProjectFile.json");
}
