#pragma once

#include "ScreenManageDialogFixtures.h"
#include "StagecoreWindow.h"
#include "StyleWindow.h"

#include <QList>
#include <QRect>
#include <QTreeWidget>

class HDeputyWindow;

// The program's frame with the playout window inside, its engine on the test's
// application folder, placed on the operator's display.
struct OperatorsWindow {
    explicit OperatorsWindow(QTreeWidget *playList);

    StyleWindow frame{nullptr};
    Lumo::StagecoreWindow *playout = nullptr;
};

// The output windows on the screen now.
QList<HDeputyWindow *> ShownOutputs();

// Every request so far has reached the server and its answers are in, the
// window manager's too where one runs.
void Settle();

// Two display ports, each bound in the project: the operator's display, and a
// second head where there is one, else a display beside the only one.
class OutputsTest : public ScreenDialogTest
{
protected:
    void SetUp() override;

    QString projectFile;
    QRect secondDisplay;
    QTreeWidget playList;
};
