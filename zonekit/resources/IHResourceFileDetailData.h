#pragma once

#include "ZonekitGlobal.h"

#include "HQObjectBase.h"

#include <QString>
#include <QStringList>

namespace Lumo {

// The settings most content kinds share. Every kind's detail derives from it; in
// a resource file its keys stand beside the kind's own under "data".
class ZONEKIT_EXPORT IHResourceFileDetailData : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(int effectInt MEMBER effectInt)
    Q_PROPERTY(int moveSpeed MEMBER moveSpeed)
    Q_PROPERTY(float moveSpeedMultiple MEMBER moveSpeedMultiple)
    Q_PROPERTY(int resolutionWidth MEMBER resolutionWidth)
    Q_PROPERTY(int resolutionHeight MEMBER resolutionHeight)
    Q_PROPERTY(int dazzle MEMBER dazzle)
    Q_PROPERTY(qint64 spaceUsage MEMBER spaceUsage)
    Q_PROPERTY(qint64 duration MEMBER duration)
    Q_PROPERTY(qint64 playDuration MEMBER playDuration)
    Q_PROPERTY(QString file MEMBER file)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QString effects MEMBER effects)
    Q_PROPERTY(QString thumbnail MEMBER thumbnail)
    Q_PROPERTY(QString fileModifyTime MEMBER fileModifyTime)
    Q_PROPERTY(QStringList files MEMBER files)
    Q_PROPERTY(int taskId MEMBER taskId)
    Q_PROPERTY(int clipRectW MEMBER clipRectW)
    Q_PROPERTY(int clipRectH MEMBER clipRectH)

public:
    IHResourceFileDetailData();
    IHResourceFileDetailData(const IHResourceFileDetailData &other);
    IHResourceFileDetailData(IHResourceFileDetailData &&other);
    ~IHResourceFileDetailData() override;
    IHResourceFileDetailData &operator=(const IHResourceFileDetailData &other);
    IHResourceFileDetailData &operator=(IHResourceFileDetailData &&other);
    operator QVariant() const override;

    int effectInt = 0;
    // 1 fastest to 9 slowest.
    int moveSpeed = 5;
    float moveSpeedMultiple = 1.0f;
    int resolutionWidth = 0;
    int resolutionHeight = 0;
    int dazzle = 0;
    // Bytes.
    qint64 spaceUsage = 0;
    // Milliseconds.
    qint64 duration = 0;
    qint64 playDuration = 0;
    QString file = QStringLiteral("");
    QString url = QStringLiteral("");
    // Null (left out of the file) until a kind sets it.
    QString effects;
    QString thumbnail = QStringLiteral("");
    // "yyyy-MM-dd hh:mm:ss"; null until set.
    QString fileModifyTime;
    QStringList files;
    // Background conversion of the source; -1 none.
    int taskId = -1;
    int clipRectW = 500;
    int clipRectH = 500;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::IHResourceFileDetailData)
