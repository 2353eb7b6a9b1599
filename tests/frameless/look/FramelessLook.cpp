// Renders the frameless frames with the dark style into PNG files, to be looked at:
// frameless_look <output folder>. LUMO_APP_DIR names the application folder.
#include "FramelessBar.h"
#include "HMenu.h"
#include "HMessageBox.h"
#include "StyleWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// As the program does at start-up: the palette from the colour at index 20, then the sheet.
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

QWidget *SampleContent()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(new QLabel("Plan name"));
    auto *edit = new QLineEdit("Lobby screens");
    layout->addWidget(edit);
    auto *combo = new QComboBox;
    combo->addItems({"1920 x 1080", "3840 x 2160"});
    layout->addWidget(combo);
    auto *list = new QListWidget;
    list->addItems({"Morning loop", "Weather", "Clock", "Evening loop"});
    list->setCurrentRow(1);
    layout->addWidget(list);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton("OK");
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(new QPushButton("Cancel"));
    layout->addLayout(buttons);
    return content;
}

bool Save(QWidget *widget, const QString &path)
{
    const bool saved = widget->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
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

    StyleWindow window(nullptr);
    window.setMenuWidget(window.GetTitleBar());
    window.GetCustomWidget()->setLayout(new QHBoxLayout);
    window.GetCustomWidget()->layout()->addWidget(new QLabel("Lumaris"));
    window.setCentralWidget(SampleContent());
    window.setGeometry(100, 100, 720, 460);
    window.show();

    HMessageBox box(nullptr, "Prompt", "The plan has unsaved changes. Save them before closing?",
                    "Save", "Discard", "Cancel");
    box.show();

    HMenu menu(nullptr);
    menu.addAction("Copy");
    menu.addAction("Paste");
    menu.addSeparator();
    auto *sub = new HMenu("Arrange", &menu);
    sub->addAction("Bring to front");
    menu.addMenu(sub);
    menu.popup(QPoint(900, 200));

    int failures = 0;
    QTimer::singleShot(500, &app, [&] {
        failures += !Save(&window, out + "/stylewindow.png");
        failures += !Save(&box, out + "/messagebox.png");
        failures += !Save(&menu, out + "/menu.png");
        window.showMaximized();
        QTimer::singleShot(300, &app, [&] {
            failures += !Save(window.GetTitleBar(), out + "/titlebar-maximised.png");
            app.exit(failures);
        });
    });
    return app.exec();
}
