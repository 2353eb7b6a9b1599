// Renders the screen manager's two lists, its split preset strip and its add-port and
// create-screen dialogs with the dark style into PNG files, to be looked at:
// screen_lists_look <output folder>. LUMO_APP_DIR names the application folder.
#include "HDisplayPortHeadWidget.h"
#include "HDisplayPortItemWidget.h"
#include "HScreenAddDialog.h"
#include "HScreenHeadWidget.h"
#include "HScreenItemWidget.h"
#include "HScreenSplitDialog.h"
#include "HScreenSplitWidget.h"
#include "HSimulativeArea.h"
#include "HSimulativeScreen.h"

#include <LookProgram.h>

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Constructing the item with the list as parent already appends it, so rows stand in call order.
// The list takes ownership of the row widget, which is why callers never delete what they pass.
void AddRow(QListWidget &list, QWidget *row)
{
    auto *item = new QListWidgetItem(&list);
    // An item doesn't take its size from the widget set on it, so the hint carries the row's
    // height. A list 190 wide gives a hint 186 wide.
    item->setSizeHint(QSize(list.width() - 4, row->height()));
    list.setItemWidget(item, row);
}

Lumo::HSimulativeScreen Port(int id, const QString &name, bool visible)
{
    Lumo::HSimulativeScreen port;
    port.id = id;
    port.name = name;
    port.visible = visible;
    return port;
}

Lumo::HSimulativeArea Area(int id, const QString &name)
{
    Lumo::HSimulativeArea area;
    area.id = id;
    area.name = name;
    return area;
}

// Builds the header, Main Port1 with its two sub-screen rows, then Port2.
void FillPorts(QListWidget &list)
{
    AddRow(list, new HDisplayPortHeadWidget);
    const Lumo::HSimulativeScreen ports[] = {Port(10001, "Main Port1", true), Port(10002, "Port2", false)};
    for (const Lumo::HSimulativeScreen &port : ports) {
        auto *row = new HDisplayPortItemWidget;
        row->SetData(port, 1, false);
        // The button is checked for a hidden port, the reverse of the visible flag: Main Port1 is
        // unchecked, Port2 checked.
        row->GetShowButton()->setChecked(!port.visible);
        AddRow(list, row);
        // Just the first port gets sub-screen rows; their ids, 10003 and 10004, continue after
        // Port2's 10002.
        if (port.id != 10001)
            continue;
        for (int sub = 1; sub <= 2; ++sub) {
            auto *subRow = new HScreenItemWidget;
            subRow->SetData(Area(10002 + sub, QString("Main Port1-%1").arg(sub)), 2, true);
            AddRow(list, subRow);
        }
    }
}

void FillAreas(QListWidget &list)
{
    AddRow(list, new HScreenHeadWidget);
    const QString names[] = {"Screen1", "Lobby wall", "Entrance"};
    for (int i = 0; i < 3; ++i) {
        auto *row = new HScreenItemWidget;
        row->SetData(Area(10010 + i, names[i]), 1, false);
        // The index shown counts from 1, while the ids run from 10010 to 10012.
        row->SetIndex(i + 1);
        row->GetShowButton()->setChecked(i == 1);
        AddRow(list, row);
    }
}

void FillDisplays(HScreenAddDialog &dialog)
{
    const QStringList rows[] = {
        {"null", "--", "--", "--", "--"},
        {"Main Port1", "0,0", "1920x1080", "Bound", "\\\\.\\DISPLAY1"},
        {"Port2", "1920,0", "1920x1080", "Unbound", "\\\\.\\DISPLAY2"},
    };
    QTableWidget *table = dialog.GetTableWidget();
    // The rows must exist before setItem can place a cell in them; the table then owns the items.
    table->setRowCount(3);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column)
            table->setItem(row, column, new QTableWidgetItem(rows[row][column]));
    dialog.GetNameEdit()->setText("Port3");
    dialog.ShowNameTips("Name in use");
}

} // namespace

int main(int argc, char **argv)
{
    LookProgram look(argc, argv);
    // Relative paths resolve against the working directory, so it is changed before the first
    // widget is built.
    if (!look.Ready() || !QDir::setCurrent(LookSession::AppDir()))
        return 1;

    QWidget lists;
    lists.setGeometry(40, 40, 420, 330);
    auto *layout = new QHBoxLayout(&lists);
    auto *ports = new QListWidget(&lists);
    auto *areas = new QListWidget(&lists);
    for (QListWidget *list : {ports, areas}) {
        // The fixed width has to be set before the lists are filled, because AddRow reads it for
        // the size hints and the layout hasn't run yet.
        list->setFixedWidth(190);
        layout->addWidget(list);
    }
    FillPorts(*ports);
    FillAreas(*areas);
    lists.show();

    HScreenSplitWidget strip(nullptr);
    strip.move(40, 420);
    strip.show();

    HScreenAddDialog addDialog(nullptr);
    FillDisplays(addDialog);
    addDialog.move(520, 40);
    addDialog.show();
    addDialog.ShowNameTips("Name in use");

    HScreenSplitDialog splitDialog(nullptr);
    splitDialog.move(1100, 40);
    splitDialog.show();

    // The shot fires once exec() is running, leaving 600 ms for the windows to be laid out and
    // painted. The captured references stay valid because main waits in exec() until the lambda
    // calls exit.
    QTimer::singleShot(600, qApp, [&] {
        look.Save(lists, "lists.png");
        look.Save(strip, "split-strip.png");
        look.Save(addDialog, "add-dialog.png");
        look.Save(splitDialog, "split-dialog.png");
        // This code becomes the return value of exec() and so the program's own.
        qApp->exit(look.ExitCode());
    });
    return qApp->exec();
}
