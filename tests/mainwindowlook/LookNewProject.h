#pragma once

#include <QString>

// Fills in the new-project dialog when it comes up, as a user would: the name,
// the folder, then OK.
void NameTheNextProject(const QString &name, const QString &folder);
