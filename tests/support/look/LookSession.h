#pragma once

#include <QMargins>
#include <QString>

class QImage;
class QWidget;

// One run of a look program: its output folder (the first argument, else the
// current folder), the application's dark style, and pictures saved there with a
// line each saying whether they were written. Make it after the QApplication.
class LookSession
{
public:
    LookSession(int argc, char **argv);

    // As the program does at start-up; says on stderr when the sheet is missing.
    bool ApplyDarkStyle() const;

    QString Path(const QString &fileName) const { return outDir + '/' + fileName; }
    bool Save(const QImage &image, const QString &fileName);
    bool Save(QWidget &widget, const QString &fileName);
    // For pictures written some other way: reports and counts the outcome.
    bool Report(bool written, const QString &fileName);
    int ExitCode() const { return failures == 0 ? 0 : 1; }

    // LUMO_APP_DIR, else bin/ beside the program's folder.
    static QString AppDir();
    // What the screen shows in the widget's rectangle and around it, popups included.
    static QImage ScreenArea(const QWidget &widget, const QMargins &around = {});

private:
    QString outDir;
    int failures = 0;
};
