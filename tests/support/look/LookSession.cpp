/*
 * Resolves the folders of a look run, applies the style sheet and saves pictures. Both forms of
 * Save end in Report, which prints the outcome and counts failures, and ExitCode turns that count
 * into the program's result.
 */
#include "LookSession.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <cstdio>

// Made absolute at once, so that a later change of the current folder does not redirect the
// output.
LookSession::LookSession(int argc, char **argv)
    : outDir(QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath()).absolutePath())
{
    QDir().mkpath(outDir);
}

// The palette comes from the colour at index 20 of the sheet, then the sheet itself.
bool LookSession::ApplyDarkStyle() const
{
    QFile file(AppDir() + "/assets/darkstyle.css");
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s not found\n", qPrintable(file.fileName()));
        return false;
    }
    const QString sheet = QString::fromLatin1(file.readAll());
    // Seven characters fit the #RRGGBB form that QColor parses. The position is fixed, so any edit
    // to the start of the sheet can change the palette.
    QApplication::setPalette(QPalette(QColor(sheet.mid(20, 7))));
    qApp->setStyleSheet(sheet);
    return true;
}

bool LookSession::Save(const QImage &image, const QString &fileName)
{
    return Report(image.save(Path(fileName)), fileName);
}

bool LookSession::Save(QWidget &widget, const QString &fileName)
{
    return Report(widget.grab().save(Path(fileName)), fileName);
}

bool LookSession::Report(bool written, const QString &fileName)
{
    std::printf("%s %s\n", written ? "wrote" : "could not write", qPrintable(Path(fileName)));
    failures += written ? 0 : 1;
    return written;
}

QString LookSession::AppDir()
{
    // The fallback path is built even when the variable is set, so the application object must
    // already exist.
    return qEnvironmentVariable("LUMO_APP_DIR", QCoreApplication::applicationDirPath() + "/../bin");
}

QImage LookSession::ScreenArea(const QWidget &widget, const QMargins &around)
{
    const QRect area = QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()).marginsAdded(around);
    // Window 0 stands for the whole screen, which is why popups and neighbouring windows are
    // captured too.
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}
