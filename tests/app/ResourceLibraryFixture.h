#pragma once

#include "MainWindowDoubles.h"

#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class MainWindow;
class QTreeWidgetItem;
class ResourceLibrary;

namespace Lumo {
class HResourceItem;
class ImageResizer;
class IHResourceFile;
} // namespace Lumo

// Built plug-ins the resource library tests load through copies.
extern const QString Picturemod;
extern const QString Docmod;
extern const QString FixtureAlpha;
extern const QString Lettermod;
extern const QString Moviemod;

// A new plug-in folder holding copies of built plug-ins under the given names.
QString PluginFolder(const QList<QPair<QString, QString>> &copies);
QString MediaFolder();
QString WritePicture(const QString &name, const QSize &size = QSize(64, 36));
QString WriteText(const QString &name);
Lumo::IHResourceFile Stored(const QString &lmprPath);
QSharedPointer<Lumo::IHResourceFile> RecordOf(QTreeWidgetItem *item);
// The names of a library's entries, folders with their entries in brackets, "gone"
// for a missing resource file: "Lobby[a.png gone] b.png".
QString Outline(const QList<Lumo::HResourceItem *> &entries);
// The outline of the local library in the open project's file.
QString SavedOutline(MainWindow &window);
// The lines of the shown notice of files an import did not add, which is then
// closed; empty when none shows.
QStringList RefusedNotice();

// A main window on its edit page with the real resource library and doubles of
// the other subsystems; the doubled project side saves the working project
// into the open project's file.
class ResourceLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override;

    // A window whose resource library loads the plug-ins of `pluginDir`.
    std::unique_ptr<MainWindow> MakeWindow(const QString &pluginDir);
    // Saves a project whose local library holds `entries` and makes it the open one.
    void OpenProjectWith(MainWindow &window, const QList<Lumo::HResourceItem *> &entries,
                         const QString &name = "library-project.lmpp");
    QStringList Sent() const { return doubles.calls.filter("SendCommand"); }
    // The running import of media files has written the library.
    void WaitForImport();

    MainWindowDoubles doubles;
    ResourceLibrary *library = nullptr;

public:
    // What the library's seams answer; the library reads and writes them.
    // The scripted engine's answers: the resource files that plans use, and the
    // plan files it was asked about last.
    QStringList usedByPlans;
    QList<QString> askedPlanFiles;
    // The file and folder dialogs' scripted answers, and what they were asked with.
    QStringList chosenFiles;
    QString chosenFolder;
    QString askedFilter;
    QString askedStartFolder;
    // Makes the resizer of an image optimisation; unset: Corelib's.
    std::function<std::unique_ptr<Lumo::ImageResizer>()> newResizer;
};
