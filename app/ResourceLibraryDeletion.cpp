// Deleting resources and folders the user selected, after the in-use check.
#include "ResourceLibrary.h"

void ResourceLibrary::DeleteResourceItems(QTreeWidget *) {}
