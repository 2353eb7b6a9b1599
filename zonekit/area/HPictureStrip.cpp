/*
 * Turns a list of pictures with known sizes into target rectangles inside one shared texture;
 * nothing is drawn here. PicturesOf pairs each file with its shown size, and the result feeds
 * either Rows, which packs pictures at their own size, or Pages, which gives each page an equal
 * cell. Both skip a picture without a positive width and height, and leave content unset when
 * nothing can be placed.
 */
#include "HPictureStrip.h"

#include "HPictureFile.h"

#include <algorithm>

namespace Lumo {

namespace {

bool Readable(const QSize &size)
{
    return size.width() > 0 && size.height() > 0;
}

} // namespace

QList<HPictureStrip::Picture> HPictureStrip::PicturesOf(const QStringList &files)
{
    QList<Picture> pictures;
    for (const QString &file : files)
        pictures.append({file, HPictureFile::ShownSize(file)});
    return pictures;
}

QSize HPictureStrip::PageCell(const QList<Picture> &pages)
{
    // Width and height grow independently, so the cell may match no single page: 200 x 50 and 100
    // x 100 give 200 x 100.
    QSize cell(0, 0);
    for (const Picture &page : pages) {
        if (Readable(page.size))
            cell = cell.expandedTo(page.size);
    }
    return Readable(cell) ? cell : QSize();
}

HPictureStrip HPictureStrip::Rows(const QList<QList<Picture>> &rows)
{
    HPictureStrip strip;
    int width = 0;
    int y = 0;
    for (const QList<Picture> &row : rows) {
        int x = 0;
        int rowHeight = 0;
        for (const Picture &picture : row) {
            // An unreadable picture's size is below 1 both ways, so the next picture replaces it
            // and page ends up as the first readable size.
            if (strip.page.width() < 1 && strip.page.height() < 1)
                strip.page = picture.size;
            if (Readable(picture.size))
                strip.placements.append({picture.file, picture.size, QRect(QPoint(x, y), picture.size)});
            // An invalid QSize is -1 wide; without the clamp it would pull the next picture one
            // pixel left.
            x += std::max(picture.size.width(), 0);
            rowHeight = std::max(rowHeight, picture.size.height());
        }
        width = std::max(width, x);
        y += rowHeight;
    }
    if (width > 0 && y > 0)
        strip.content = QSize(width, y);
    return strip;
}

HPictureStrip HPictureStrip::Pages(const QList<Picture> &pages, bool vertical)
{
    HPictureStrip strip;
    const QSize cell = PageCell(pages);
    if (!cell.isValid())
        return strip;
    const int count = pages.size();
    strip.page = cell;
    // Unreadable pages count too, so that page i keeps its place in the strip.
    strip.pageCount = count;
    strip.content = vertical ? QSize(cell.width(), cell.height() * count) : QSize(cell.width() * count, cell.height());
    for (int i = 0; i < count; ++i) {
        const Picture &page = pages[i];
        if (!Readable(page.size))
            continue;
        // Scaling also enlarges: in a 200 x 100 cell a 50 x 50 page becomes 100 x 100 and is
        // centred at x = 50, y = 0.
        const QSize fitted = page.size.scaled(cell, Qt::KeepAspectRatio);
        const QPoint origin = vertical ? QPoint(0, i * cell.height()) : QPoint(i * cell.width(), 0);
        const QPoint centred((cell.width() - fitted.width()) / 2, (cell.height() - fitted.height()) / 2);
        strip.placements.append({page.file, page.size, QRect(origin + centred, fitted)});
    }
    return strip;
}

} // namespace Lumo
