#pragma once

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QStringList>

// A recent project's picture: a collage of the thumbnails of its first image
// and video resources on a dark canvas.
class ProjectThumbnail
{
public:
    static constexpr int MaxPictures = 9;

    // The thumbnails of the first nine image and video resources among the
    // resource files, in their order.
    static QStringList Pictures(const QList<QString> &resourceFiles);
    // Where each of `count` pictures goes on the canvas, in picture order;
    // none for 0 or more than nine.
    static QList<QRect> Cells(int count, const QSize &canvas);
    // The canvas filled with #191E27 and each picture stretched into its cell;
    // a picture that does not load leaves its cell empty.
    static QPixmap Render(const QStringList &pictures, const QSize &canvas);
};
