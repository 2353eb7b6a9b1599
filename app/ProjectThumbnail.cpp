/*
 * Builds a collage for a project from the thumbnails of its resource files. Pictures picks up to
 * nine thumbnail paths, Cells lays out that many rectangles, and Render loads each picture and
 * draws it into the rectangle of the same index.
 */
#include "ProjectThumbnail.h"

#include "JsonFileHelper.h"

#include <QPainter>

namespace {

constexpr int Gap = 4;
const QColor Background(25, 30, 39);

// One or two pictures sit on the middle line, two of them 2 pixels apart.
QList<QRect> CentredRow(int count, const QSize &canvas)
{
    const int width = count == 1 ? canvas.width() / 2 : (canvas.width() - Gap) / 2;
    const int height = canvas.height() / 2;
    const int y = int(canvas.height() * 0.5 - height * 0.5);
    if (count == 1)
        return {QRect(int(canvas.width() * 0.5 - width * 0.5), y, width, height)};
    return {QRect(0, y, width, height), QRect(width + 2, y, width, height)};
}

// Three to nine pictures: full rows below a first row that holds the rest,
// centred when it is not full.
QList<QRect> Grid(int count, const QSize &canvas)
{
    const int columns = count <= 4 ? 2 : 3;
    const int rows = count <= 6 ? 2 : 3;
    const int width = (canvas.width() - (columns - 1) * Gap) / columns;
    const int height = (canvas.height() - (rows - 1) * Gap) / rows;
    // Five pictures take 3 columns and 2 rows, so the first row holds 5 - 3 = 2; seven take 3 rows
    // and leave 7 - 6 = 1.
    const int firstRow = count - columns * (rows - 1);
    QList<QRect> cells;
    for (int row = 0; row < rows; ++row) {
        const int inRow = row == 0 ? firstRow : columns;
        // On a canvas 320 wide with 3 columns a cell is (320 - 8) / 3 = 104 wide, so a first row
        // of two starts at (320 - 208 - 4) / 2 = 54.
        const int x0 = inRow == columns ? 0 : (canvas.width() - inRow * width - (inRow - 1) * Gap) / 2;
        for (int column = 0; column < inRow; ++column)
            cells.append(QRect(x0 + column * (width + Gap), row * (height + Gap), width, height));
    }
    return cells;
}

} // namespace

QStringList ProjectThumbnail::Pictures(const QList<QString> &resourceFiles)
{
    QStringList pictures;
    for (const QString &file : resourceFiles) {
        // Counts pictures found, not files looked at, so files without a thumbnail use up no
        // place.
        if (pictures.size() == MaxPictures)
            break;
        const QString picture = Lumo::JsonFileHelper::GetImageVideThumbnailFilename(file);
        if (!picture.isEmpty())
            pictures.append(picture);
    }
    return pictures;
}

QList<QRect> ProjectThumbnail::Cells(int count, const QSize &canvas)
{
    if (count < 1 || count > MaxPictures)
        return {};
    return count <= 2 ? CentredRow(count, canvas) : Grid(count, canvas);
}

QPixmap ProjectThumbnail::Render(const QStringList &pictures, const QSize &canvas)
{
    QPixmap collage(canvas);
    collage.fill(Background);
    QPainter painter(&collage);
    const QList<QRect> cells = Cells(pictures.size(), canvas);
    // There are no cells for zero or more than nine pictures, so the plain background is returned
    // then.
    for (int index = 0; index < cells.size(); ++index) {
        QPixmap picture;
        if (picture.load(pictures[index]))
            painter.drawPixmap(cells[index].topLeft(),
                               picture.scaled(cells[index].size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return collage;
}
