// Shows two video rows, one playing with its thumbnail button hovered and one
// paused, and saves what the screen shows: video-rows.png.
#include "HVideoAreaPlayState.h"
#include "HVideoAreaStateModel.h"
#include "HVideoImageButton.h"
#include "resources/HVideoResourceFile.h"

#include <LookProgram.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

QString WriteClip(const QTemporaryDir &folder, const QString &name, QColor colour)
{
    QImage thumbnail(160, 90, QImage::Format_RGB32);
    thumbnail.fill(colour);
    const QString picture = folder.filePath(name + ".png");
    thumbnail.save(picture);
    Lumo::HVideoResourceFile record;
    record.name = name;
    record.pluginType = QStringLiteral("video");
    record.data.duration = 95000;
    record.data.thumbnail = picture;
    const QString path = folder.filePath(name + ".lmpr");
    record.fileDes = path;
    record.Save(path);
    return path;
}

void Report(HVideoAreaPlayState &row, int id, int paused, double progress)
{
    Lumo::HVideoAreaStateModel state;
    state.areaId = id;
    state.playState = paused;
    state.mediaDuration = 95000;
    state.playProgress = progress;
    QMetaObject::invokeMethod(&row, "AreaStateChangedSlot", Q_ARG(int, id), Q_ARG(Lumo::IHAreaStateModel *, &state),
                              Q_ARG(Lumo::IHAreaStateModel *, nullptr));
}

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    QTemporaryDir folder;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *playing = new HVideoAreaPlayState(&window);
    playing->Init(WriteClip(folder, "Lobby welcome loop with a rather long name for the row", Qt::darkCyan),
                  QSize(563, 60), QSize(80, 45), 1, "one");
    auto *paused = new HVideoAreaPlayState(&window);
    paused->Init(WriteClip(folder, "Product teaser", Qt::darkMagenta), QSize(563, 60), QSize(80, 45), 2, "two");
    layout->addWidget(playing);
    layout->addWidget(paused);
    window.resize(563, 140);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("the rows were not exposed; the picture may be empty");
    Report(*playing, 1, 0, 34000);
    Report(*paused, 2, 1, 71000);
    auto *button = playing->findChild<HVideoImageButton *>("labelImg");
    QTest::mouseMove(button);
    QTest::qWaitFor([button] { return button->underMouse(); });
    window.repaint();
    QApplication::processEvents();
    look.Save(LookSession::ScreenArea(window, QMargins(8, 8, 8, 8)), "video-rows.png");
    return look.ExitCode();
}
