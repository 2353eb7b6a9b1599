#pragma once

#include "HFileResult.h"
#include "HLanguageInfo.h"
#include "PlanRenameMode.h"

#include <QList>

namespace Lumo {

class HProjectsInfo;

// Reading and writing the JSON files of the main program.
class CORELIB_EXPORT JsonFileHelper
{
public:
    // The languages of a list file {"languageList": [{"language": "zh_CN", "name": ".."}, ..]},
    // in file order; entries without a code are skipped. Empty when the file cannot be read.
    static QList<HLanguageInfo> GetLanguageListFromFile(const QString &path);

    static HFileResult ReadProjectsJsonFile(const QString &path, HProjectsInfo *info);
    static bool WriteProjectsInfoJsonFile(const QString &path, HProjectsInfo *info);

    // The detail "thumbnail" of an image or video resource file (".lmpr");
    // empty for the other kinds and for a file that cannot be read.
    static QString GetImageVideThumbnailFilename(const QString &lmprPath);

    // Rewrites a JSON file so that in every string value each old id, file and
    // thumbnail of the modes becomes the new one. The file is left as it was
    // when it is no JSON or cannot be written.
    static bool ReplaceFileSpecifiedString(const QString &file, const QList<PlanRenameMode> &modes);

    // Writes the plan's name under "name" into its plan file, keeping every other
    // key. The file is replaced whole or left as it was: false when it is missing,
    // no JSON object or cannot be written.
    static bool RenameDetailPlan(const QString &planFile, const QString &name);
};

} // namespace Lumo
