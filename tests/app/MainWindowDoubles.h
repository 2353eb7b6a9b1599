#pragma once

#include "MainWindowSubsystems.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace Lumo {
class HBaseCmdType;
class HSysConfigInfo;
class HSoftwareDownloadHelper;
}

class MainWindow;

// Recording stand-ins for the subsystems a main window reaches. Every call and
// every object they make is written to one shared list, in order.
class MainWindowDoubles
{
public:
    // Factories of doubles that record into `calls`.
    MainWindowSubsystems Subsystems();

    QStringList calls;
    // Given to the window by the doubles' InitConfigPaths and LoadRecentProjects.
    QString sysConfigPath;
    QString lastProjectFile;
    // Also written to stderr, for tests that watch a process end.
    bool echo = false;
    // What the settings dialog does to the record it edits; unset: the user cancels.
    std::function<void(Lumo::HSysConfigInfo &)> acceptSettings;
    // What the doubled SendCommand answers.
    int commandAnswer = 0;
    // What the doubled engine does with a command before it answers (an area's edit saves its file).
    std::function<void(Lumo::HBaseCmdType &)> commandEffect;
    // The settings side makes the real update dialog instead of a recording one.
    bool realUpdateDialog = false;
    // What the recording update dialog's StartInstaller answers.
    bool installerStarts = true;
    // The download helper last handed to an update dialog.
    Lumo::HSoftwareDownloadHelper *lastDownloadHelper = nullptr;

    void Record(const QString &call);
};

// Clicks button 1, 2 or 3 of the next message box that runs modally, after
// adding the texts of its labels to `texts` when given.
void AnswerNextMessageBox(int button, QStringList *texts = nullptr);
