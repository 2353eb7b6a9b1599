// Shows two video rows, one playing with its thumbnail button hovered and one
// paused, and saves what the screen shows: video-rows.png. Then the attribute
// panels of a file area playing for a set duration and of a desktop area:
// video-panels.png.
#include "HVideoAreaPlayState.h"
#include "HVideoAreaStateModel.h"
#include "HVideoImageButton.h"
#include "resources/HVideoResourceFile.h"

#include <LookProgram.h>

#include "areapanels/IHAreaAttribute.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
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

// The selected area's state, which the row hands on to its panel.
void ReportSelected(HVideoAreaPlayState &row, Lumo::HVideoAreaStateModel state)
{
    state.selected = state.currentSelected = true;
    QMetaObject::invokeMethod(&row, "AreaStateChangedSlot", Q_ARG(int, state.areaId),
                              Q_ARG(Lumo::IHAreaStateModel *, &state), Q_ARG(Lumo::IHAreaStateModel *, &state));
}

Lumo::HVideoAreaStateModel FileArea()
{
    Lumo::HVideoAreaStateModel state;
    state.areaId = 3;
    state.offsetX = 300 + 120;
    state.offsetY = 300 + 80;
    state.width = 1280;
    state.height = 720;
    state.volume = 45;
    state.playMode = 1;
    state.playFinishMode = 1;
    state.duration = 30000;
    state.playingTime = 95000;
    state.mediaDuration = 30000;
    state.clip.bottom = 40;
    state.luminance = 12;
    state.alpha = 100;
    return state;
}

Lumo::HVideoAreaStateModel DesktopArea()
{
    Lumo::HVideoAreaStateModel state;
    state.areaId = 4;
    state.width = 1920;
    state.height = 1080;
    state.volume = 0;
    state.playingTime = 60000;
    state.resourceSubType = 2;
    state.alpha = 100;
    return state;
}

// Both panels of two areas side by side, once each has shown its end mode.
void SavePanels(LookProgram &look, const QTemporaryDir &folder)
{
    QWidget host;
    auto *layout = new QHBoxLayout(&host);
    const Lumo::HVideoAreaStateModel states[] = {FileArea(), DesktopArea()};
    const char *names[] = {"Lobby welcome loop", "Desktop Capture"};
    QList<HVideoAreaPlayState *> rows;
    for (int i = 0; i < 2; ++i) {
        auto *row = new HVideoAreaPlayState(&host);
        row->Init(WriteClip(folder, names[i], Qt::darkCyan), QSize(563, 60), QSize(80, 45), states[i].areaId,
                  names[i]);
        row->hide();
        IHAreaAttribute *panel = row->GetIHAreaAttribute();
        panel->setParent(&host);
        layout->addWidget(panel, 0, Qt::AlignTop);
        panel->show();
        rows.append(row);
    }
    host.show();
    if (!QTest::qWaitForWindowExposed(&host))
        qWarning("the panels were not exposed; the picture may be empty");
    for (int i = 0; i < 2; ++i) {
        ReportSelected(*rows[i], states[i]);
        auto *endMode = rows[i]->GetIHAreaAttribute()->findChild<QComboBox *>("finishPlayModeCombox");
        const int wanted = states[i].playFinishMode;
        if (!QTest::qWaitFor([endMode, wanted] { return endMode->currentIndex() == wanted; }))
            qWarning("a panel did not take its area's end mode");
    }
    QApplication::processEvents();
    look.Save(host, "video-panels.png");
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
    if (!QTest::qWaitFor([button] { return button->underMouse(); }))
        qWarning("the thumbnail button was not hovered");
    window.repaint();
    QApplication::processEvents();
    look.Save(LookSession::ScreenArea(window, QMargins(8, 8, 8, 8)), "video-rows.png");
    SavePanels(look, folder);
    return look.ExitCode();
}
