#pragma once

#include "ZonekitGlobal.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Lumo {

// Where each picture of a list goes in the one texture an area makes of them.
class ZONEKIT_EXPORT HPictureStrip
{
public:
    // A picture and its own size; an invalid size for one that cannot be read.
    struct Picture {
        QString file;
        QSize size;
    };
    // A picture drawn into `target`, scaled when that differs from its size.
    struct Placement {
        QString file;
        QSize size;
        QRect target;
    };

    // The files with their sizes as shown; an invalid size for one that cannot be read.
    static QList<Picture> PicturesOf(const QStringList &files);
    // The cell every page of a document is fitted into: the widest page's
    // width by the tallest page's height; invalid when no page can be read.
    static QSize PageCell(const QList<Picture> &pages);

    // Rows of pictures, each at its own size side by side, the rows one below
    // the other; pictures that cannot be read take no room.
    static HPictureStrip Rows(const QList<QList<Picture>> &rows);
    // Pages in cells of the widest page's width and the tallest page's height,
    // side by side or one below the other: page i is the i-th n-th of the
    // texture, whatever the sizes of the others. Each page is fitted into its
    // cell with its proportions kept and centred; a page that cannot be read
    // leaves its cell empty.
    static HPictureStrip Pages(const QList<Picture> &pages, bool vertical);

    // Empty when no picture can be read.
    QSize content;
    // The size of one page: the first picture's, or a cell.
    QSize page;
    // The pages of a document's strip, read or not; 0 for rows of pictures.
    int pageCount = 0;
    QVector<Placement> placements;
};

} // namespace Lumo
