#pragma once

#include "ZonekitGlobal.h"

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;

// The row of one area in the host's play-state tree. A content plug-in returns
// one (or a subclass) from CreateIHAreaPlayState; the host calls Init first.
// The static thumbnail helpers serve every widget that shows a resource icon.
class ZONEKIT_EXPORT IHAreaPlayState : public QWidget
{
    Q_OBJECT

public:
    explicit IHAreaPlayState(QWidget *parent = nullptr);
    ~IHAreaPlayState() override;

    // Sets the row up for the area showing the resource file lmprFile.
    virtual void Init(QString lmprFile, QSize rowSize, QSize thumbSize, int areaId, QString uniqId);

    // A pixmap of exactly `size` with the image of `path` centred on it. Built-in
    // icons ("./images/...", ":/images/...") sit on `background` in a square box;
    // resource thumbnails sit on transparent in a box of at most 16:9.
    static QPixmap GetThumbnail(const QString &path, const QSize &size, const QColor &background);
    // Shows the SVG file `path` in `label` through its style sheet, fixed to `size`.
    static void SetSvgThumbnail(const QString &path, QLabel *label, const QSize &size, int margin,
                                bool darkBackground);

protected:
    QString m_resourceLmprFile;
    int m_areaId = 0;
    QString m_uniqId;
};
