// New resources: from the add buttons, the Resources menu and drops on the local tree.
#include "ResourceLibrary.h"

void ResourceLibrary::on_toolButtonAddInputSource_clicked() {}

void ResourceLibrary::OpenAddResourcesSlot(QAction *) {}

void ResourceLibrary::on_toolButtonAddCompositeSource_clicked() {}

void ResourceLibrary::DragResourceFolderExSlot(QTreeWidgetItem *, const QStringList &) {}

void ResourceLibrary::AddResourceFileExSlot(QTreeWidgetItem *) {}
