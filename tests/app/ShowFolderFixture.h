#pragma once

#include "PlanListFixture.h"

#include "ModalDialogs.h"

#include <QByteArray>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The bytes of files, by name or path, to tell what a save wrote.
namespace ShowFolderFiles {

using FolderBytes = QMap<QString, QByteArray>;

// Every file directly in the folder, by name.
FolderBytes BytesOf(const QString &folder);
// The names of the files added, changed or gone since `before`.
QStringList ChangedFiles(const QString &folder, const FolderBytes &before);
// The bytes of each file that exists, by its path.
FolderBytes BytesOfFiles(const QStringList &files);
// The paths among `before` whose files changed or went.
QStringList ChangedAmong(const FolderBytes &before);
// The names of every entry in the folder, hidden ones too.
QStringList EntriesOf(const QString &folder);
// The file can be read and holds `text`.
bool Holds(const QString &file, const QByteArray &text);
// Byte for byte, as a file manager copies.
void CopyFolder(const QString &from, const QString &to);
// An image resource of the built image plug-in in `folder`, its red picture
// beside it; gives the resource file's path.
QString WriteImageResource(const QString &folder, const QString &id);

} // namespace ShowFolderFiles

// A show folder: a project file with its plan files and their pictures beside
// it, copied or moved as a whole with a file manager. A main window with a
// playout window on one display.
class ShowFolderTest : public PlanListTest
{
protected:
    static const QString PlanA;
    static const QString PlanB;

    void SetUp() override;

    // A project file named Hall in the form written before it kept its folder,
    // naming plans A and B in `planFolder` by absolute path. The plan files are
    // made too.
    QString WriteHallOfOldForm(const QString &folder, const QString &planFolder);
    // A show folder as the program leaves it: the project file, plans A and B
    // beside it, each with a picture area and its screenshot. Plan B is current.
    QString MakeShow(const QString &folder);
    // A show opened where the folder of its plans is missing: edited and saved,
    // each plan went into the program folder, where `kept` lists those files
    // and their pictures. Plan A is current.
    void MakeShowKeptInProgramFolder(const QString &folder, QStringList *kept);
    // Opened as from the recent list, and the load step done.
    void Open(const QString &file);
    // The show folder copied into a new folder, and the copy's Hall opened
    // there; gives the copy's folder.
    QString OpenNewCopy(const QString &show);
    // An image resource dragged from the library onto the canvas, at `point`
    // or, without one, where the engine puts a new area; the engine reports the
    // plan changed.
    void DropPicture(const QString &id, const QPoint &point = QPoint(-1, -1));
    // The play button of the plan entry in `row`.
    void Play(int row);
    void Save();
    // True when an area of the resource `id` is live on the canvas.
    bool Showing(const QString &id) const;
    // The texts of the message boxes shown beside the window, not modal.
    static QStringList NoticesAside();

private:
    int copiesMade = 0;
};

// A show folder whose messages are kept and answered by `answer`; the window
// may show others, which are left as they are.
class ToldShowFolderTest : public ShowFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Whether a message of this text is kept and answered.
    virtual bool Keeps(const QString &text) const;
    // Waits for a message that names all of `words`.
    void ExpectTold(const QStringList &words);
    // The exit question, answered Cancel, names `plan` as kept in memory; later
    // messages get the first button again.
    void ExpectTheExitQuestionNames(const QString &plan);

    QStringList told;
    std::function<void(QDialog *)> answer = [](QDialog *dialog) { ClickMessageButton(dialog, 1); };
    std::unique_ptr<ModalDialogs::Closer> closer;
};
