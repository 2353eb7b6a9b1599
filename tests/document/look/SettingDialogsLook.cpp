// Renders the image setting dialog with a moving preview (captured twice, the
// picture further along the second time) and the document setting dialog of a
// spreadsheet: setting_dialogs_look <output folder>. look-at-setting-dialogs.sh
// runs it under Xvfb.
#include "HImageSettingDialog.h"
#include "HWpsSettingDialog.h"

#include "resources/HImageResourceFile.h"
#include "resources/HWpsResourceFile.h"

#include <LookPicture.h>
#include <LookProgram.h>

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

namespace {

QString Picture(const QString &path, const QSize &size, const QString &text)
{
    QImage picture = DiagonalGradient(size, QColor(30, 90, 200), QColor(240, 170, 60));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.setFont(QFont("DejaVu Sans", size.height() / 6, QFont::Bold));
    painter.drawText(picture.rect(), Qt::AlignCenter, text);
    painter.end();
    picture.save(path);
    return path;
}

// Runs events for that long, so the preview's animation moves on.
void RunFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir work;
    LookProgram look(argc, argv);

    Lumo::HImageResourceFile image;
    image.id = "5c0f1e2a-9b7d-4c3e-8f6a-1b2c3d4e5f60";
    image.name = "lobby.png";
    image.fileDes = work.path() + "/image.lmpr";
    image.data.file = Picture(work.path() + "/lobby.png", QSize(1920, 1080), "Lobby");
    image.data.resolutionWidth = 1920;
    image.data.resolutionHeight = 1080;
    image.data.effectInt = 1;
    image.data.moveSpeed = 1;
    HImageSettingDialog imageDialog;
    if (!imageDialog.Init(&image))
        return 1;
    imageDialog.show();
    RunFor(1500);
    look.Save(imageDialog, "image-setting-1.png");
    RunFor(1500);
    look.Save(imageDialog, "image-setting-2.png");
    imageDialog.hide();

    Lumo::HWpsResourceFile sheet;
    sheet.id = "7d1e2a9b-5c0f-4c3e-8f6a-1b2c3d4e5f60";
    sheet.name = "prices.xlsx";
    sheet.fileDes = work.path() + "/sheet.lmpr";
    sheet.data.SetPluginSubType(1);
    sheet.data.file = Picture(work.path() + "/prices-001.png", QSize(500, 354), "Prices");
    sheet.data.url = '"' + work.path() + "/prices.xlsx" + '"';
    HWpsSettingDialog documentDialog;
    if (!documentDialog.Init(&sheet))
        return 1;
    documentDialog.show();
    RunFor(500);
    look.Save(documentDialog, "document-setting.png");
    return look.ExitCode();
}
