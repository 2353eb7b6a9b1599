// The text picture: the editor's text rendered at one size, checked against the
// largest picture, aligned vertically, previewed and kept for OK.
#include "HEditTextDialog.h"

#include "HCustomerTextEdit.h"
#include "HTextEffectWidget.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QPainter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtEndian>

#include <algorithm>

namespace {

const int TileSide = 8192;
const int LargeTextSide = 14000;
const int LargeTextFontSize = 150;

// Only these two fills leave rows that the alignment may move the text between.
bool FillMakesBlankRows(const QColor &fill)
{
    return fill.alpha() == 0 || fill.rgba() == qRgba(0, 0, 0, 255);
}

bool RowIsBlank(const QImage &image, int y, const QColor &fill)
{
    const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    const bool transparent = fill.alpha() == 0;
    const QRgb black = qRgba(0, 0, 0, 255);
    return std::all_of(row, row + image.width(),
                       [&](QRgb pixel) { return transparent ? qAlpha(pixel) == 0 : pixel == black; });
}

// Blank rows from `first` on, stepping by `step`, up to the whole height.
int CountBlankRows(const QImage &picture, const QColor &fill, int first, int step)
{
    if (!FillMakesBlankRows(fill))
        return 0;
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = first; y >= 0 && y < image.height() && RowIsBlank(image, y, fill); y += step)
        ++count;
    return count;
}

// A face without the table is left as it is drawn.
bool FaceHasBoldWeight(const QRawFont &face)
{
    const QByteArray table = face.fontTable("OS/2");
    const int weightClassOffset = 4;
    if (table.size() < weightClassOffset + 2)
        return true;
    return qFromBigEndian<quint16>(table.constData() + weightClassOffset) >= 600;
}

// The faces that draw a fragment: its font's own first, then the fallbacks the
// layout took for characters that face lacks, each with whether it lacks a bold weight.
struct Face {
    QRawFont font;
    bool lacksBold;
};

QVector<Face> FacesOf(const QTextBlock &block, const QTextFragment &fragment, const QFont &font)
{
    QVector<Face> faces;
    const auto add = [&faces](const QRawFont &face) {
        const bool known = std::any_of(faces.cbegin(), faces.cend(), [&face](const Face &kept) {
            return kept.font.familyName() == face.familyName() && kept.font.styleName() == face.styleName();
        });
        if (face.isValid() && !known)
            faces.append({face, !FaceHasBoldWeight(face)});
    };
    add(QRawFont::fromFont(font));
    const int start = fragment.position() - block.position();
    for (const QGlyphRun &run : block.layout()->glyphRuns(start, fragment.length()))
        add(run.rawFont());
    return faces;
}

bool DrawnWithoutBold(uint character, const QVector<Face> &faces)
{
    for (const Face &face : faces)
        if (face.font.supportsCharacter(character))
            return face.lacksBold;
    return !faces.isEmpty() && faces.first().lacksBold;
}

// Qt's own thickening is a 24th of the pixel size; the stroke matches it.
QPen BoldStroke(const QTextCharFormat &format)
{
    const QBrush colour = format.foreground().style() == Qt::NoBrush ? QBrush(Qt::black) : format.foreground();
    QPen pen(colour, QFontInfo(format.font()).pixelSize() / 24.0);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

int HEditTextDialog::CountTopBlankRows(const QImage &image, const QColor &fill)
{
    return CountBlankRows(image, fill, 0, 1);
}

int HEditTextDialog::CountBottomBlankRows(const QImage &image, const QColor &fill)
{
    return CountBlankRows(image, fill, image.height() - 1, -1);
}

QPixmap HEditTextDialog::AlignImageVertically(const QImage &image, Qt::Alignment flag, const QColor &fill)
{
    QImage result(image.size(), QImage::Format_ARGB32);
    result.fill(fill);
    const int height = image.height();
    const int top = CountTopBlankRows(image, fill);
    const int bottom = top == height ? 0 : CountBottomBlankRows(image, fill);
    const int stripHeight = height - top - bottom;
    if (stripHeight > 0) {
        const int y = flag == Qt::AlignBottom ? height - stripHeight
                      : flag == Qt::AlignTop  ? 0
                                              : (height - stripHeight) / 2;
        QPainter painter(&result);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, y, image, 0, top, image.width(), stripHeight);
    }
    return QPixmap::fromImage(result);
}

QPixmap HEditTextDialog::CreateOversizeImage(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap HEditTextDialog::CreateLargeTextImage()
{
    QPixmap pixmap = CreateOversizeImage(800, 300);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QFont font;
    font.setPointSize(100);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, tr("Large Text"));
    return pixmap;
}

void HEditTextDialog::UnifyCharacterFormats(QTextDocument *document) const
{
    QTextCursor all(document);
    all.select(QTextCursor::Document);
    const int size = fontSize_;
    const QFont::StyleStrategy strategy = record_.data.antialias ? QFont::PreferAntialias : QFont::NoAntialias;
    FormatSelectedCharacters(all, [size, strategy](QTextCharFormat &format) {
        format.setFontPointSize(size);
        format.setFontStyleStrategy(strategy);
        format.setUnderlineColor(format.foreground().color());
    });
}

// A line ending in an italic character gets a space, so the slanted glyph is not cut.
void HEditTextDialog::PadItalicLineEnds(QTextDocument *document)
{
    document->documentLayout()->documentSize(); // lays the lines out
    QVector<int> ends;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString text = block.text().mid(line.textStart(), line.textLength());
            if (text.isEmpty() || text.endsWith(' '))
                continue;
            QTextCursor cursor(document);
            cursor.setPosition(block.position() + line.textStart() + text.size());
            if (cursor.charFormat().fontItalic())
                ends.append(cursor.position());
        }
    }
    // From the last end backwards, so that earlier positions stay valid.
    for (int i = ends.size() - 1; i >= 0; --i) {
        QTextCursor cursor(document);
        cursor.setPosition(ends[i]);
        cursor.insertText(QStringLiteral(" "), cursor.charFormat());
    }
}

// Qt thickens a face without a bold weight only while its glyphs fit its glyph
// cache (about 48 points); larger glyphs are filled as outlines and came out
// regular. Those characters are drawn at normal weight with a stroke of their
// own colour instead, so bold looks alike at every size.
void HEditTextDialog::StrokeMissingBold(QTextDocument *document)
{
    document->documentLayout()->documentSize(); // lays the lines out
    struct Run { int from; int to; QPen stroke; };
    QVector<Run> runs;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); block.layout() && !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // The stroke is always antialiased: text drawn without antialiasing keeps Qt's own bold.
            if (format.fontWeight() < QFont::Bold || (format.fontStyleStrategy() & QFont::NoAntialias))
                continue;
            const QVector<Face> faces = FacesOf(block, fragment, format.font().resolve(document->defaultFont()));
            const QPen stroke = BoldStroke(format);
            const QVector<uint> characters = fragment.text().toUcs4();
            int position = fragment.position();
            for (const uint character : characters) {
                const int length = QChar::requiresSurrogates(character) ? 2 : 1;
                if (DrawnWithoutBold(character, faces)) {
                    if (!runs.isEmpty() && runs.last().to == position && runs.last().stroke == stroke)
                        runs.last().to += length;
                    else
                        runs.append({position, position + length, stroke});
                }
                position += length;
            }
        }
    }
    // One edit block lays the text out once.
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const Run &run : runs) {
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        QTextCharFormat change;
        change.setFontWeight(QFont::Normal);
        change.setTextOutline(run.stroke);
        cursor.mergeCharFormat(change);
    }
    cursor.endEditBlock();
}

void HEditTextDialog::ApplyAlignment(QTextEdit *editor, bool wholeText) const
{
    const int h = record_.data.hAlign;
    const int v = record_.data.vAlign;
    const Qt::Alignment horizontal = h == 1 ? Qt::AlignHCenter : h == 2 ? Qt::AlignRight : Qt::AlignLeft;
    // The editor lays out only the horizontal part; the picture is placed vertically afterwards.
    const Qt::Alignment vertical = v == 1 ? Qt::AlignVCenter : v == 2 ? Qt::AlignBottom : Qt::AlignTop;
    editor->setFocus();
    if (!wholeText) {
        editor->setAlignment(horizontal | vertical);
        return;
    }
    const QTextCursor saved = editor->textCursor();
    editor->selectAll();
    editor->setAlignment(horizontal | vertical);
    editor->setTextCursor(saved);
}

QPixmap HEditTextDialog::PaintDocument(QTextDocument *document, QSize size) const
{
    QPixmap pixmap(std::max(size.width(), 1), std::max(size.height(), 1));
    if (pixmap.isNull())
        return pixmap;
    pixmap.fill(record_.data.selectBgColor);
    QPainter painter(&pixmap);
    for (int x = 0; x < pixmap.width(); x += TileSide)
        for (int y = 0; y < pixmap.height(); y += TileSide)
            document->drawContents(&painter, QRectF(x, y, std::min(pixmap.width() - x, TileSide),
                                                    std::min(pixmap.height() - y, TileSide)));
    return pixmap;
}

QPixmap HEditTextDialog::RenderTextImage()
{
    // The editor frees the previous clone, its child, when it takes the new one.
    QTextDocument *document = ui.textEdit->document()->clone(renderEditor_);
    renderEditor_->setDocument(document);
    document->setDocumentMargin(-1);
    UnifyCharacterFormats(document);
    PadItalicLineEnds(document);
    StrokeMissingBold(document);
    ApplyAlignment(renderEditor_, true);

    document->adjustSize();
    const QSizeF size = document->size();
    renderEditor_->setFixedSize(size.toSize());
    renderedSize_ = QSize(static_cast<int>(size.width()), static_cast<int>(size.height()));
    ShowSizeTips(QString::number(size.width(), 'g', 6), QString::number(size.height(), 'g', 6));
    oversize_ = renderedSize_.width() > MaxPictureSide || renderedSize_.height() > MaxPictureSide;
    // No picture of that size is made: the preview shows a small stand-in instead.
    if (oversize_)
        return CreateLargeTextImage();

    const QPixmap pixmap = PaintDocument(document, renderedSize_);
    const QImage image = pixmap.toImage();
    if (image.isNull())
        return pixmap;
    const int v = record_.data.vAlign;
    const Qt::Alignment flag = v == 1 ? Qt::AlignVCenter : v == 2 ? Qt::AlignBottom : Qt::AlignTop;
    return AlignImageVertically(image, flag, record_.data.selectBgColor);
}

void HEditTextDialog::Preview(const QPixmap &picture)
{
    const Lumo::HTextResourceFileDetailData &data = record_.data;
    ui.labelShowArea_->SetData(picture, data.effectInt, data.moveSpeed, data.moveSpeedMultiple, data.holdTime, false);
}

void HEditTextDialog::ShowExceedWarning(bool wide, bool tall)
{
    ui.labelExceedWarn->setText(wide && tall ? tr("Width and height have exceeded the maximum limit of 16384.")
                                : wide       ? tr("Width has exceeded the maximum limit of 16384.")
                                             : tr("Height has exceeded the maximum limit of 16384."));
    ui.labelExceedWarn->show();
}

QString HEditTextDialog::TooLargeToSave() const
{
    return tr("Too large to save: make the text smaller or break its lines.");
}

void HEditTextDialog::GenerateTextImgSlot()
{
    const QPixmap picture = RenderTextImage();
    if (picture.isNull()) {
        ui.labelShowArea_->ClearImage();
        return;
    }
    const int w = renderedSize_.width();
    const int h = renderedSize_.height();
    if (oversize_) {
        ShowExceedWarning(w > MaxPictureSide, h > MaxPictureSide);
        Preview(picture);
        return;
    }
    ui.labelExceedWarn->hide();
    // A refusal of OK no longer holds once the text fits.
    if (refusedAsTooLarge_) {
        refusedAsTooLarge_ = false;
        ui.labelWarn->clear();
    }
    if ((w > LargeTextSide || h > LargeTextSide) && fontSize_ > LargeTextFontSize) {
        image_ = picture;
        Preview(CreateLargeTextImage());
        return;
    }
    Preview(picture);
    image_ = picture;
    changed_ = true;
}
