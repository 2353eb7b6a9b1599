/*
 * Checks the picture the dialog renders from its document: its size, vertical alignment, line
 * heights, the weight of bold text and the refusal of pictures that are too large. Most tests
 * change the fixture's record first, load it into a dialog and then measure the pixels of the
 * returned picture. Values must be set in the record before loading, since the dialog reads them
 * there.
 */
#include "TextDialogFixture.h"

#include "ChineseCatalogues.h"
#include "HCustomerTextEdit.h"

#include <QFile>
#include <QLabel>
#include <cmath>

namespace {

// The picture's ink: the summed opacity of its pixels, in whole pixels.
double Ink(const QImage &image)
{
    // A fully opaque pixel counts 1 and a half transparent one about 0.5, so soft glyph edges
    // weigh in by their coverage.
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y)) / 255.0;
    return sum;
}

} // namespace

TEST_F(TextDialogTest, PictureIsTheTruncatedDocumentSize)
{
    HEditTextDialog dialog;
    Load(dialog);
    const QPixmap picture = dialog.RenderTextImage();
    const QSizeF document = TipsSize(dialog);
    ASSERT_TRUE(document.isValid());
    // Fractions are cut off, not rounded: a document 310.8 wide gives a picture 310 wide.
    EXPECT_EQ(picture.size(), QSize(std::trunc(document.width()), std::trunc(document.height())));
    EXPECT_GT(picture.width(), 300); // "Corvane Technology" at 40 points
}

TEST_F(TextDialogTest, VerticalAlignmentMovesTheTextBetweenTransparentRows)
{
    struct Case { int vAlign; bool inkOnTop; bool inkAtBottom; };
    // A line is higher than its glyphs, which leaves empty rows to shift. Value 2 brings the ink
    // down to the last row and 0 up to the first, each leaving the opposite edge empty.
    for (const Case &c : {Case{2, false, true}, Case{0, true, false}}) {
        record.data.vAlign = c.vAlign;
        HEditTextDialog dialog;
        Load(dialog);
        const QImage image = dialog.RenderTextImage().toImage();
        EXPECT_EQ(RowHasInk(image, 0), c.inkOnTop) << c.vAlign;
        EXPECT_EQ(RowHasInk(image, image.height() - 1), c.inkAtBottom) << c.vAlign;
    }
}

TEST_F(TextDialogTest, BlackTextOnTransparentStaysVisibleAndIsAligned)
{
    // Black glyphs differ from the transparent background by their alpha alone, so an alignment
    // that looked just at the colour would take them for blank rows.
    record.data.selectTextColor = Qt::black;
    record.data.vAlign = 2;
    HEditTextDialog dialog;
    Load(dialog);
    const QImage image = dialog.RenderTextImage().toImage();
    EXPECT_TRUE(RowHasInk(image, image.height() - 1));
    EXPECT_FALSE(RowHasInk(image, 0));
}

TEST_F(TextDialogTest, OnOpaqueWhiteTheVerticalAlignmentChangesNothing)
{
    record.data.selectBgColor = Qt::white;
    QImage pictures[2];
    for (int vAlign : {0, 2}) {
        record.data.vAlign = vAlign;
        HEditTextDialog dialog;
        Load(dialog);
        // Maps the alignments 0 and 2 to the slots 0 and 1.
        pictures[vAlign / 2] = dialog.RenderTextImage().toImage();
    }
    EXPECT_EQ(pictures[0], pictures[1]);
}

TEST(AlignImageVertically, OnlyTransparentOrOpaqueBlackFillsMakeRowsBlank)
{
    struct Case { QColor fill; int topBlank; bool moves; };
    // The ink lies in rows 2 and 3. On a transparent fill the rows 0 and 1 are blank, which makes
    // 2. On opaque black the black pixel in row 2 cannot be told from the fill, which makes 3. On
    // another colour no row counts as blank.
    for (const Case &c : {Case{QColor(0, 0, 0, 0), 2, true}, Case{QColor(0, 0, 0), 3, true},
                          Case{QColor(20, 40, 60), 0, false}}) {
        QImage image(4, 10, QImage::Format_ARGB32);
        image.fill(c.fill);
        image.setPixelColor(1, 2, QColor(0, 0, 0)); // a black glyph row
        image.setPixelColor(1, 3, Qt::white);
        EXPECT_EQ(HEditTextDialog::CountTopBlankRows(image, c.fill), c.topBlank) << c.fill.name(QColor::HexArgb).toStdString();
        // Converted back to the source's format because comparing images of different formats
        // fails even with equal pixels.
        const QImage bottom = HEditTextDialog::AlignImageVertically(image, Qt::AlignBottom, c.fill)
                                  .toImage().convertToFormat(QImage::Format_ARGB32);
        if (c.moves) {
            // The last row with ink moves from 3 to 9, the bottom of the ten rows.
            EXPECT_EQ(bottom.pixelColor(1, 9), QColor(Qt::white));
            EXPECT_EQ(bottom.pixelColor(0, 0), c.fill) << "freed rows take the fill";
        } else {
            EXPECT_EQ(bottom, image) << "other backgrounds keep their layout";
        }
    }
}

TEST_F(TextDialogTest, TextWiderThanTheLimitIsRefused)
{
    HEditTextDialog dialog;
    Load(dialog);
    // 600 wide letters on one line pass the limit at the default font size, and nothing in the
    // text allows a break.
    Child<HCustomerTextEdit>(dialog, "textEdit")->setPlainText(QString(600, 'W'));
    ClickOk(dialog);
    EXPECT_EQ(Child<QLabel>(dialog, "labelExceedWarn")->text(), "Width has exceeded the maximum limit of 16384.");
    EXPECT_GT(dialog.RenderedSize().width(), HEditTextDialog::MaxPictureSide);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(record.data.file));
    EXPECT_EQ(Child<QLabel>(dialog, "labelWarn")->text(), "Too large to save: make the text smaller or break its lines.")
        << "a refused OK says why";

    Child<HCustomerTextEdit>(dialog, "textEdit")->setPlainText("Short again");
    // Renders now instead of waiting for the timer that the changed text started.
    QMetaObject::invokeMethod(&dialog, "GenerateTextImgSlot");
    EXPECT_EQ(Child<QLabel>(dialog, "labelWarn")->text(), "") << "the refusal goes once the text fits";
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(TextDialogTest, TheRefusalOfATextTooLargeShowsInChinese)
{
    // Must exist before the dialog, so that its texts are looked up in Chinese, and stay alive
    // until the last check.
    ChineseCatalogues chinese;
    ASSERT_TRUE(chinese.loaded);
    HEditTextDialog dialog;
    Load(dialog);
    Child<HCustomerTextEdit>(dialog, "textEdit")->setPlainText(QString(600, 'W'));
    ClickOk(dialog);
    EXPECT_EQ(Child<QLabel>(dialog, "labelWarn")->text(),
              QString::fromUtf8("\u6587\u5b57\u8fc7\u5927\uff0c\u65e0\u6cd5\u4fdd\u5b58\uff1a"
                                "\u8bf7\u7f29\u5c0f\u6587\u5b57\u6216\u5c06\u5176\u5206\u884c\u3002"));
}

TEST_F(TextDialogTest, TheKeptPictureSurvivesAnOversizeRendering)
{
    HEditTextDialog dialog;
    Load(dialog);
    ClickOk(dialog);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const QSize saved = QImage(record.data.file).size();
    // Clears the accepted result of the first OK, so the check below judges the second one alone.
    dialog.setResult(0);
    Child<HCustomerTextEdit>(dialog, "textEdit")->setPlainText(QString(600, 'W') + "\n" + "x");
    QMetaObject::invokeMethod(&dialog, "GenerateTextImgSlot");
    EXPECT_FALSE(Child<QLabel>(dialog, "labelExceedWarn")->isHidden());
    ClickOk(dialog);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QImage(record.data.file).size(), saved);
}

// Blank lines take the one size of the picture like the others: the editor's own
// size of a paragraph separator must not make them lower.
TEST_F(TextDialogTest, ABlankLineIsAsHighAsALineOfText)
{
    HEditTextDialog dialog;
    Load(dialog);
    auto *edit = Child<HCustomerTextEdit>(dialog, "textEdit");
    edit->setPlainText("AAA\n\nBBB");
    const int withBlankLine = dialog.RenderTextImage().height();
    // Both texts have three lines, so the heights can differ only through the middle one.
    edit->setPlainText("AAA\nCCC\nBBB");
    EXPECT_EQ(withBlankLine, dialog.RenderTextImage().height());
}

// The installed Chinese face has no bold weight; Qt thickens it only for small
// glyphs. A face with a real bold weight must not be thickened on top of it.
TEST_F(TextDialogTest, BoldTextIsBoldAtEverySizeInEveryFace)
{
    struct Case { const char *family; const char *text; int size; bool italic; };
    const Case cases[] = {
        {"WenQuanYi Micro Hei", "Welcome", 60, false},
        {"WenQuanYi Micro Hei", "Welcome", 20, false},
        {"WenQuanYi Micro Hei", "\u6b22\u8fce\u5149\u4e34", 99, false},
        {"WenQuanYi Micro Hei", "Welcome", 72, true},
        {"DejaVu Sans", "Welcome", 60, false},
        {"DejaVu Sans", "\u6b22\u8fce\u5149\u4e34", 80, false}, // drawn by a fallback face
        {"DejaVu Sans", "\u6b22\u8fce Welcome", 80, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1 %2 pt%3").arg(c.family).arg(c.size).arg(c.italic ? " italic" : "").toStdString());
        double ink[2] = {};
        // The flag is also the index: ink[0] is the regular weight, ink[1] the bold one.
        for (const bool bold : {false, true}) {
            record.data.fontSize = c.size;
            record.data.html = QString("<p><span style=\"font-family:'%1'; font-weight:%2; font-style:%3;\">%4</span></p>")
                                   .arg(c.family, bold ? "700" : "400", c.italic ? "italic" : "normal",
                                        QString::fromUtf8(c.text));
            HEditTextDialog dialog;
            dialog.SetResourceFile(&record, true);
            ink[bold] = Ink(dialog.RenderTextImage().toImage());
        }
        // Guards the division below and catches a picture without any text.
        ASSERT_GT(ink[0], 0);
        // A bold weight has about 1.5 to 1.7 times the ink of the regular one.
        EXPECT_GT(ink[1] / ink[0], 1.3);
        // The lower bound fails for a bold that was not thickened, the upper one for a bold that
        // was thickened twice.
        EXPECT_LT(ink[1] / ink[0], 1.9);
    }
}

// The stroke that thickens a face without a bold weight is always antialiased;
// text without antialiasing must keep its hard edges.
TEST_F(TextDialogTest, BoldTextWithoutAntialiasingKeepsHardEdges)
{
    record.data.antialias = false;
    record.data.fontSize = 60;
    record.data.html = "<p><span style=\"font-family:'WenQuanYi Micro Hei'; font-weight:700;\">Welcome</span></p>";
    HEditTextDialog dialog;
    dialog.SetResourceFile(&record, true);
    const QImage picture = dialog.RenderTextImage().toImage().convertToFormat(QImage::Format_ARGB32);
    // An empty picture has no soft pixels either and would pass the check below without showing
    // anything.
    ASSERT_GT(Ink(picture), 0);
    int soft = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            soft += qAlpha(picture.pixel(x, y)) != 0 && qAlpha(picture.pixel(x, y)) != 255;
    EXPECT_EQ(soft, 0);
}
