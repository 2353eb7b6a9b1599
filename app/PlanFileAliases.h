#pragma once

#include <QString>

// The names a stored plan gives the areas of a resource, kept in step with the
// resource's own name: an area the operator did not name carries the name the
// resource had when the plan was saved, and a plan not on the canvas would
// otherwise bring that name back when it is loaded.
class PlanFileAliases
{
public:
    // In the plan file, every area of the resource file `lmprFile` named
    // `oldName` is named `newName`; the rest of the file stays as it was, the
    // fields it does not know included. A missing file or one that does not
    // read as a plan is left alone. False only when a changed file could not be
    // written whole.
    static bool FollowRename(const QString &planFile, const QString &lmprFile, const QString &oldName,
                             const QString &newName);

private:
    static bool SameFile(const QString &a, const QString &b);
};
