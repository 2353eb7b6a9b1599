#pragma once

class QTreeWidget;
class QWidget;

namespace Lumo {
class StagecoreWindow;
}

// The playout window a look program's project side makes: its canvas takes the
// shader effect from the application folder (LUMO_APP_DIR), not from the look
// program's own folder.
Lumo::StagecoreWindow *NewLookPlayoutWindow(QTreeWidget *playList, QWidget *parent);
