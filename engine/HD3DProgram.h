#pragma once

#include "HArea.h"
#include "StagecoreGlobal.h"

#include <HQObjectBase.h>

#include <QList>

namespace Lumo {

// A program (the main program's plan): one canvas of areas, stored as a ".lmp"
// JSON file with its own properties and the array "areas" in drawing order.
class STAGECORE_EXPORT HD3DProgram : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(float scale MEMBER scale)
    Q_PROPERTY(QString screenshotFile MEMBER screenshotFile)

public:
    HD3DProgram() = default;

    QJsonObject SerializeToObj() const override;
    // False only when the program's own properties cannot be read.
    bool FromJsonObject(const QJsonObject &json) override;
    // False, the record unchanged, when the file cannot be opened or holds no program.
    bool Load(const QString &path) override;
    bool Save(const QString &path) const override;
    // A file at `path` with content that is no program is renamed to a free name
    // beside it ending in ".unreadable", so that a save does not replace what
    // may still be recovered from it. False when it is in the way still; keptAs
    // names the file kept, empty when none was.
    static bool MoveUnreadableAside(const QString &path, QString *keptAs);

    void SetAreas(const QList<HArea> &value) { areas = value; }
    QList<HArea> GetAreas() const { return areas; }
    void SetScale(float value) { scale = value; }
    float GetScale() const { return scale; }
    void SetScreenshotFile(const QString &value) { screenshotFile = value; }
    QString GetScreenshotFile() const { return screenshotFile; }

private:
    // The canvas zoom when the program was saved.
    float scale = 1.0f;
    QList<HArea> areas;
    QString screenshotFile;
};

} // namespace Lumo
