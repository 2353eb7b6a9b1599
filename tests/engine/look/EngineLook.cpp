// Renders the canvas widgets with the dark style into PNG files, to be looked at:
// engine_look <output folder>. LUMO_APP_DIR names the application folder.
#include "HD3DMainScrollArea.h"
#include "HD3dWidget.h"
#include "HMessageDialog.h"
#include "HScalButtonWin.h"
#include "HSlider.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace {

bool ApplyDarkStyle(QApplication &app)
{
    QFile file(qEnvironmentVariable("LUMO_APP_DIR", QCoreApplication::applicationDirPath() + "/../bin")
               + "/assets/darkstyle.css");
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString sheet = QString::fromLatin1(file.readAll());
    app.setPalette(QPalette(QColor(sheet.mid(20, 7))));
    app.setStyleSheet(sheet);
    return true;
}

bool Save(const QPixmap &pixmap, const QString &path)
{
    const bool saved = pixmap.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

// What the screen shows in a widget's rectangle (popups and overlays included).
QPixmap ScreenShot(const QWidget *widget, const QMargins &around = {})
{
    const QRect area = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).marginsAdded(around);
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    if (!ApplyDarkStyle(app)) {
        std::fprintf(stderr, "darkstyle.css not found\n");
        return 1;
    }

    HD3DMainScrollArea scrollArea(nullptr);
    auto *canvas = new HD3dWidget(nullptr);
    canvas->setFixedSize(2400, 1400);
    scrollArea.setWidget(canvas);
    scrollArea.setGeometry(100, 100, 640, 420);
    auto *strip = new HScalButtonWin(&scrollArea);
    strip->UpdatedScaleText(0.25f);
    scrollArea.show();
    strip->setGeometry(scrollArea.width() - strip->width() - 14, 0, strip->width(), scrollArea.height() - 14);
    strip->show();

    QWidget toolBar;
    toolBar.setGeometry(900, 400, 240, 48);
    auto *layout = new QHBoxLayout(&toolBar);
    auto *volumeButton = new QToolButton(&toolBar);
    volumeButton->setText("Vol");
    volumeButton->setFixedSize(40, 30);
    layout->addWidget(volumeButton);
    layout->addStretch(1);
    toolBar.show();
    HSlider volume(volumeButton, &toolBar);
    volume.SetValue(65);

    HMessageDialog message(nullptr, "tips", "The screen layout was saved.", "OK");
    message.move(1300, 200);
    message.show();

    int failures = 0;
    QTimer::singleShot(400, &app, [&] {
        volume.ShowSlider();
        QTimer::singleShot(400, &app, [&] {
            failures += !Save(ScreenShot(&scrollArea), out + "/scrollarea.png");
            failures += !Save(ScreenShot(&toolBar, QMargins(0, 170, 0, 0)), out + "/volume.png");
            failures += !Save(message.grab(), out + "/messagedialog.png");
            app.exit(failures);
        });
    });
    return app.exec();
}
