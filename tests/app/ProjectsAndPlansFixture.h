#pragma once

#include "MainWindow.h"
#include "ProjectsAndPlans.h"
#include "StyleWindow.h"

#include <QJsonObject>

#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace Lumo {
class StagecoreWindow;
}

// The subsystem with every command it sends recorded, as the JSON of the record.
class RecordingProjects : public ProjectsAndPlans
{
public:
    using ProjectsAndPlans::ProjectsAndPlans;
    int SendCommand(Lumo::HBaseCmdType *command) override;

    QStringList sent;
};

// A main window in a frame with the real project operations (and, when asked,
// the real resource library) over a temporary plug-in folder of row-making
// plug-ins, its edit page built. Each playout window made gets a spy on its
// screen-title signal.
class ProjectsAndPlansTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void MakeWindow();
    void MakeEditPageWithPlayoutWindow();
    MainWindowMembers &M() { return window->Members(); }

    // The type codes of the recorded commands, in order.
    QList<int> SentCodes() const;
    // The recorded command at index, as a JSON object.
    QJsonObject Sent(int index) const;

    // Writes a resource file under the test's folder; `extra` is more JSON members.
    QString WriteResource(const QString &name, const QString &pluginType, const QString &extra = QString()) const;
    // The text of every manual log file so far.
    static QString ManualLog();

    QString root;
    QString pluginFolder;
    // MakeWindow gives the window the real resource library too.
    bool withResourceLibrary = false;
    std::unique_ptr<StyleWindow> frame;
    std::unique_ptr<MainWindow> window;
    RecordingProjects *projects = nullptr;
    std::unique_ptr<QSignalSpy> screenTitles;
};
