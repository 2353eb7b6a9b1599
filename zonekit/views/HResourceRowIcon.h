#pragma once

#include "ZonekitGlobal.h"

#include <QSize>
#include <QString>

class QLabel;
class QWidget;

// Builds the column-0 widgets of resource tree rows. SVG files show through the
// label's style sheet, other images as a pixmap.
class ZONEKIT_EXPORT HResourceRowIcon
{
public:
    // A label with the icon centred; SVG icons get `svgMargin` around them.
    static QLabel *NewIconLabel(const QString &icon, const QSize &size, int svgMargin);
    // The thumbnail centred on a dark frame `frameMargin` inside a 56-pixel cell;
    // its label carries the path as property "thumbnail".
    static QWidget *NewThumbnailWidget(const QString &thumbnail, const QSize &size, int frameMargin = 4,
                                       int svgMargin = 0);
};
