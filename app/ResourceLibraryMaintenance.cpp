// Folders and resource files of the libraries: order, renaming and deletion.
#include "ResourceLibrary.h"

void ResourceLibrary::SaveResourceTreeOrder(QTreeWidget *, const QString &) {}

void ResourceLibrary::DeleteResourceItems(QTreeWidget *) {}

void ResourceLibrary::RenameResourceFile(QTreeWidget *, QTreeWidgetItem *, void *, const QString &) {}

void ResourceLibrary::RenameResourceFolder(QTreeWidget *, QTreeWidgetItem *) {}
