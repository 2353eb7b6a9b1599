// Renders the frameless frames with the dark style into PNG files, to be looked at:
// frameless_look <output folder>. LUMO_APP_DIR names the application folder.
#include "FramelessBar.h"
#include "HMenu.h"
#include "HMessageBox.h"

#include <LookFrame.h>
#include <LookProgram.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Builds a small form with typical controls. The widgets are created without parents; the layouts
// hand them to content, which the caller must give an owner.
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
    // Selects the second row, "Weather", so that the picture also shows how a selected item is
    // drawn.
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

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    if (!look.Ready())
        return 1;

    LookFrame window;
    // The custom widget needs a layout before the next line can add a label to it through
    // layout().
    window.GetCustomWidget()->setLayout(new QHBoxLayout);
    window.GetCustomWidget()->layout()->addWidget(new QLabel("Lumaris"));
    window.setCentralWidget(SampleContent());
    window.setGeometry(100, 100, 720, 460);
    window.show();

    HMessageBox box(nullptr, "Prompt", "The plan has unsaved changes. Save them before closing?",
                    "Save", "Discard", "Cancel");
    // show() instead of exec(), which would block here until someone answered the box.
    box.show();

    HMenu menu(nullptr);
    menu.addAction("Copy");
    menu.addAction("Paste");
    menu.addSeparator();
    // The submenu is a child of menu, which destroys it; addMenu() by itself takes no ownership.
    auto *sub = new HMenu("Arrange", &menu);
    sub->addAction("Bring to front");
    menu.addMenu(sub);
    menu.popup(QPoint(900, 200));

    // A window that is never exposed is only reported: the pictures are still saved, so one
    // failure doesn't cost the others. The || stops at the first failure, so later windows are
    // then not waited for.
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowExposed(&box)
        || !QTest::qWaitForWindowExposed(&menu))
        std::printf("a window was not exposed\n");
    // Saved before the window is maximised below, so this picture has the normal size of 720 by
    // 460.
    look.Save(window, "stylewindow.png");
    look.Save(box, "messagebox.png");
    look.Save(menu, "menu.png");
    window.showMaximized();
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    // The state can change before the geometry does, so both are awaited; otherwise the title bar
    // could be saved at its old width.
    if (!QTest::qWaitFor([&] { return window.isMaximized() && window.geometry() == workArea; }))
        std::printf("the window was not maximised\n");
    QCoreApplication::processEvents(); // the title bar's layout for the new width
    look.Save(*window.GetTitleBar(), "titlebar-maximised.png");
    return look.ExitCode();
}
