/*
 * Exercises the tab button from two sides: its properties through Qt's meta-object system, and its
 * look by grabbing the widget into an image and reading pixels. Mouse tests send events to a
 * button that the fixture has already shown, while hover is imitated by enter and leave events, so
 * the real pointer plays no part. Expected positions and colours build on the defaults that the
 * first test pins down, so changing a default shifts many other expectations.
 */
#include "HTabButton.h"

#include "TestPatience.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// What a grab shows where no underline is drawn. Comparisons with it are exact, so it must equal
// the colour painted behind the button.
const QColor Background("#262B36");

QPixmap Filled(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return pixmap;
}

// One spy per notify signal of the button's own properties.
std::vector<std::unique_ptr<QSignalSpy>> SpyOnAllChanges(HTabButton &button)
{
    // The spies are held by pointer because a QSignalSpy can't be copied into a vector.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject *meta = button.metaObject();
    // Starting at propertyOffset skips what the base classes declare, such as QWidget's geometry,
    // whose signals would disturb the totals.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaMethod notify = meta->property(i).notifySignal();
        // The leading "2" is the code that Qt's SIGNAL macro puts before a signature; QSignalSpy
        // rejects a signature without it. Each property of the button therefore needs a notify
        // signal, or its spy is invalid.
        spies.push_back(std::make_unique<QSignalSpy>(&button, ("2" + notify.methodSignature()).constData()));
    }
    return spies;
}

int TotalEmissions(const std::vector<std::unique_ptr<QSignalSpy>> &spies)
{
    int total = 0;
    for (const auto &spy : spies)
        total += spy->count();
    return total;
}

// The event goes straight to the widget and is handled before this returns, so a grab right
// afterwards already shows the new state.
void Hover(QWidget &widget, bool inside)
{
    QEvent event(inside ? QEvent::Enter : QEvent::Leave);
    QApplication::sendEvent(&widget, &event);
}

// The margin of 60 keeps the background out: its blue of 54 is just 16 above its red of 38. Pure
// blue passes, and so do text edges blended mostly from blue.
bool Bluish(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 60 && qBlue(pixel) > qGreen(pixel) + 60;
}

// The lower limit of 100 excludes the dark background, whose smallest channel is 38, and the small
// spread excludes real colours. Qt::gray, 160, 160, 164, passes with a spread of 4.
bool Greyish(QRgb pixel)
{
    const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return low > 100 && high - low < 20;
}

struct TextColours
{
    int blue = 0;
    int grey = 0;
};

TextColours ColoursIn(const QImage &image, const QRect &area)
{
    TextColours found;
    // QRect's bottom and right are the last row and column inside the area, hence the inclusive
    // bounds. The area must lie within the image, and one widget unit is taken as one image pixel.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A bool adds 0 or 1, so each sum counts matching pixels. A pixel can't match both
            // tests, as blue needs a gap above 60 and grey one below 20.
            found.blue += Bluish(pixel);
            found.grey += Greyish(pixel);
        }
    }
    return found;
}

class HTabButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        button.setText("Resources");
        button.resize(140, 32);
        button.show();
        // Mouse input and layout need an exposed window; a failure here keeps the test body from
        // running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&button, TestPatience::EffectMs));
    }

    QLabel *IconLabel() { return button.findChild<QLabel *>("tabButtonIcon"); }

    HTabButton button;
};

} // namespace

// Later expectations rest on these values: icon size 16, spacing 2 and underline height 2 appear
// as plain numbers in the geometry tests.
TEST(HTabButtonProperties, Defaults)
{
    HTabButton button;
    EXPECT_EQ(button.text(), QString());
    EXPECT_EQ(button.color(), QColor(Qt::blue));
    EXPECT_EQ(button.normalColor(), QColor(Qt::gray));
    EXPECT_FALSE(button.selected());
    EXPECT_EQ(button.underlineHeight(), 2);
    EXPECT_EQ(button.spacing(), 2);
    EXPECT_EQ(button.iconSize(), 16);
    EXPECT_TRUE(button.showUnderlineOnHover());
    EXPECT_FALSE(button.showUnderlineOnNormal());
    EXPECT_TRUE(button.checkable());
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(button.focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(button.hasMouseTracking());
}

TEST(HTabButtonProperties, IgnoredWritesChangeAndEmitNothing)
{
    struct Case { const char *property; QVariant value; };
    // Two kinds of write are ignored: values out of range, such as an icon size of 0 or a spacing
    // of -1, and values equal to the current one, such as blue or a spacing of 2. Each case gets a
    // new button, so the defaults are what it starts from.
    const Case cases[] = {
        {"iconSize", 0}, {"iconSize", -4}, {"underlineHeight", 0}, {"underlineHeight", -1},
        {"spacing", -1}, {"text", QString()}, {"color", QColor(Qt::blue)}, {"selected", false},
        {"checkable", true}, {"spacing", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.property) + " = " + c.value.toString().toStdString());
        HTabButton button;
        const QVariant before = button.property(c.property);
        const auto spies = SpyOnAllChanges(button);
        button.setProperty(c.property, c.value);
        EXPECT_EQ(button.property(c.property), before);
        EXPECT_EQ(TotalEmissions(spies), 0);
    }
}

TEST(HTabButtonProperties, AcceptedWritesEmitTheirSignalOnce)
{
    struct Case { const char *property; QVariant value; };
    // An underline height of 1 and a spacing of 0 are accepted, which puts the limits right beside
    // the ignored 0 and -1 above. All other values differ from the defaults, as an equal one would
    // emit nothing.
    const Case cases[] = {
        {"text", QString("Plans")}, {"color", QColor(Qt::red)}, {"normalColor", QColor(Qt::white)},
        {"selected", true}, {"underlineHeight", 1}, {"iconSize", 24}, {"spacing", 0},
        {"showUnderlineOnHover", false}, {"showUnderlineOnNormal", true}, {"checkable", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.property);
        HTabButton button;
        const QMetaProperty property = button.metaObject()->property(button.metaObject()->indexOfProperty(c.property));
        QSignalSpy spy(&button, ("2" + property.notifySignal().methodSignature()).constData());
        const auto all = SpyOnAllChanges(button);
        button.setProperty(c.property, c.value);
        EXPECT_EQ(button.property(c.property), c.value);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.first().first(), c.value);
        // The set of spies includes the expected signal, so a total of 1 leaves none for the
        // others.
        EXPECT_EQ(TotalEmissions(all), 1) << "no other property signal";
    }
}

TEST(HTabButtonProperties, SizeHintsFollowTheOwnFont)
{
    HTabButton button("Properties");
    QFont font("DejaVu Sans");
    font.setPixelSize(15);
    button.setFont(font);
    const QFontMetrics metrics(font);
    // The width is the text's advance plus 16 for the icon, 2 for spacing and a fixed 20. The
    // height takes the taller of icon and font, so a small font can't squeeze the icon.
    EXPECT_EQ(button.sizeHint(),
              QSize(metrics.horizontalAdvance("Properties") + 16 + 2 + 20, std::max(16, metrics.height()) + 2 + 2));
    button.setUnderlineHeight(4);
    EXPECT_EQ(button.minimumSizeHint(), QSize(60, 34));
}

TEST(HTabButtonProperties, GeometryOfTextAndUnderline)
{
    HTabButton button("Media");
    button.resize(120, 40);
    const QFontMetrics metrics(button.font());
    const QRect text = button.textRect();
    // The text is centred in the height left above the underline and then moved down by 2. With a
    // font height of 18 that gives (40 - 2 - 18) / 2 + 2 = 12.
    EXPECT_EQ(text, QRect(26, (40 - 2 - metrics.height()) / 2 + 2, metrics.horizontalAdvance("Media"), metrics.height()));
    // QRect's right is left + width - 1, so a text 40 wide ends at 65 and the underline is 70
    // wide. It starts at 38 to fill the last 2 of the 40 rows.
    EXPECT_EQ(button.underlineRect(), QRect(0, 38, text.right() + 5, 2));

    button.setText(QString());
    EXPECT_EQ(button.underlineRect().width(), 16 + 2 + 12) << "empty text: icon size + spacing + 12";
}

// A row lays its buttons out by their size hints: a longer text, as a language
// switch brings, widens the button in its row instead of being cut.
TEST(HTabButtonProperties, ANewTextLaysTheRowOutAgain)
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *button = new HTabButton(QString::fromUtf8("组合资源"));
    layout->addWidget(button);
    layout->addStretch();
    // The row is far wider than the button needs and the stretch takes the rest, so the button's
    // width can follow its size hint in both languages.
    row.resize(600, 40);
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row, TestPatience::EffectMs));
    const int before = button->width();

    button->setText("Composite Resources");
    // A layout request waits in the event queue. Delivering it here, for all receivers, lays the
    // row out at once; without this step the width could still be the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_GT(button->width(), before);
    EXPECT_EQ(button->width(), button->sizeHint().width());
}

TEST_F(HTabButtonTest, PressMoveOffAndReleaseOutsideIsNoClick)
{
    QSignalSpy clicked(&button, &HTabButton::clicked);
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    // The point lies outside the 140 by 32 button, so the release that follows must not count
    // although the press began inside.
    QTest::mouseMove(&button, QPoint(300, 200));
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(button.selected());
}

TEST_F(HTabButtonTest, RightClickDoesNothing)
{
    QSignalSpy clicked(&button, &HTabButton::clicked);
    QSignalSpy selected(&button, &HTabButton::selectedChanged);
    QTest::mouseClick(&button, Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(selected.count(), 0);
}

TEST_F(HTabButtonTest, LeftClickSelectsAndClickOnSelectedStillClicks)
{
    QSignalSpy clicked(&button, &HTabButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(button.selected());
    // A click on a selected button reports again but does not clear the selection, unlike toggle.
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_TRUE(button.selected());
}

TEST_F(HTabButtonTest, UncheckableButtonClicksWithoutSelecting)
{
    button.setCheckable(false);
    QSignalSpy clicked(&button, &HTabButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(button.selected());
    // With checkable off both slots do nothing: no selection and no further click, so the count
    // stays at the one made by the mouse.
    button.setChecked(true);
    button.toggle();
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(button.selected());
}

TEST(HTabButtonSlots, SetCheckedClicksOnlyWhenChecking)
{
    HTabButton button;
    QSignalSpy clicked(&button, &HTabButton::clicked);
    button.setChecked(true);
    EXPECT_TRUE(button.selected());
    EXPECT_EQ(clicked.count(), 1);
    button.setChecked(false);
    EXPECT_FALSE(button.selected());
    button.setChecked(false);
    EXPECT_EQ(clicked.count(), 1);
    // Toggling an unselected button counts as checking and so clicks: the count goes from 1 to 2,
    // while the two unchecking calls before it added none.
    button.toggle();
    EXPECT_TRUE(button.selected());
    EXPECT_EQ(clicked.count(), 2);
}

TEST_F(HTabButtonTest, HoverShowsTheSelectedIconAndKeepsTheNormalTextColour)
{
    // The first icon is for the normal state and the second for hovered and selected. Plain filled
    // squares make the pixel at the centre tell which one is shown.
    button.setIcons(QIcon(Filled(Qt::red)), QIcon(Filled(Qt::green)));
    const QPoint iconCentre = IconLabel()->geometry().center();
    const QRect text = button.textRect();

    QImage image = button.grab().toImage();
    EXPECT_EQ(image.pixelColor(iconCentre), QColor(Qt::red));
    // x 5 on the last row lies inside the underline rectangle, which starts at x 0 and covers the
    // bottom rows.
    EXPECT_EQ(image.pixelColor(5, button.height() - 1), Background) << "no underline while normal";

    Hover(button, true);
    image = button.grab().toImage();
    EXPECT_EQ(image.pixelColor(iconCentre), QColor(Qt::green));
    const TextColours hovered = ColoursIn(image, text);
    // Hover borrows the selected icon but not the selected colour: no blue in the text, and the
    // grey count shows that text was drawn at all.
    EXPECT_EQ(hovered.blue, 0);
    EXPECT_GT(hovered.grey, 0);
    EXPECT_EQ(image.pixelColor(5, button.height() - 1), QColor(Qt::gray)) << "underline in the normal colour";

    Hover(button, false);
    image = button.grab().toImage();
    EXPECT_EQ(image.pixelColor(iconCentre), QColor(Qt::red));
    EXPECT_EQ(ColoursIn(image, text).blue, 0);
}

TEST_F(HTabButtonTest, SelectedButtonDrawsInItsColour)
{
    // The second icon is empty, so the selected state has no picture of its own.
    button.setIcons(QIcon(Filled(Qt::red)), QIcon());
    button.setSelected(true);
    const QImage image = button.grab().toImage();
    EXPECT_EQ(image.pixelColor(IconLabel()->geometry().center()), QColor(Qt::red)) << "normal icon stands in";
    EXPECT_GT(ColoursIn(image, button.textRect()).blue, 0);
    EXPECT_EQ(image.pixelColor(5, button.height() - 1), QColor(Qt::blue));
}

TEST_F(HTabButtonTest, PixmapsTakeOverFromIcons)
{
    button.setIcons(QIcon(Filled(Qt::red)), QIcon(Filled(Qt::green)));
    // Set after the icons, the pixmaps replace them in both states; a leftover icon would show as
    // red or green.
    button.setPixmaps(Filled(Qt::yellow), Filled(Qt::cyan));
    const QPoint iconCentre = IconLabel()->geometry().center();
    EXPECT_EQ(button.grab().toImage().pixelColor(iconCentre), QColor(Qt::yellow));
    button.setSelected(true);
    EXPECT_EQ(button.grab().toImage().pixelColor(iconCentre), QColor(Qt::cyan));
}

TEST_F(HTabButtonTest, WithoutIconsTheLabelStaysEmpty)
{
    Hover(button, true);
    button.setSelected(true);
    EXPECT_TRUE(IconLabel()->pixmap(Qt::ReturnByValue).isNull());
}

TEST_F(HTabButtonTest, IconLabelIsPlacedOnResize)
{
    button.resize(140, 50);
    QApplication::processEvents();
    // The x is 2, and the icon is centred above the underline: (50 - 2 - 16) / 2 = 16.
    EXPECT_EQ(IconLabel()->pos(), QPoint(2, (50 - 2 - 16) / 2));
}

// Selected always shows it; otherwise the hover setting decides while hovered
// and the normal setting while not.
TEST_F(HTabButtonTest, UnderlineTable)
{
    struct Case { bool selected, hovered, onHover, onNormal, shown; };
    // The selected rows have both settings off, so the selection alone accounts for their
    // underline. The eight others cover each combination of hover and the two settings.
    const Case cases[] = {
        {true, false, false, false, true},  {true, true, false, false, true},
        {false, true, true, false, true},   {false, true, false, true, false},
        {false, true, false, false, false}, {false, true, true, true, true},
        {false, false, true, false, false}, {false, false, false, true, true},
        {false, false, true, true, true},   {false, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", hovered " << c.hovered << ", on hover "
                                        << c.onHover << ", on normal " << c.onNormal);
        // The fixture's button is shared by all rows, so each row sets all four inputs and nothing
        // carries over from the one before.
        button.setSelected(c.selected);
        button.setShowUnderlineOnHover(c.onHover);
        button.setShowUnderlineOnNormal(c.onNormal);
        Hover(button, c.hovered);
        const QColor underline = button.grab().toImage().pixelColor(5, button.height() - 1);
        if (c.shown)
            EXPECT_EQ(underline, c.selected ? QColor(Qt::blue) : QColor(Qt::gray));
        else
            EXPECT_EQ(underline, Background);
    }
}
