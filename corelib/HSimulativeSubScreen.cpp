/*
 * Registers the sub-screen record and converts its two rectangles to and from lists of four
 * numbers. Both setters go through RectFromList, so a rejected list leaves the rectangle
 * unchanged.
 */
#include "HSimulativeSubScreen.h"

#include "HReadingFile.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered =
    HQObjectBase::RegisterRecordType<HSimulativeSubScreen>("Lumo::HSimulativeSubScreen");

QVariantList RectToList(const QRect &rect)
{
    // Holds width and height rather than right and bottom edges: a rectangle at 10, 20 sized 50 by
    // 30 gives [10, 20, 50, 30].
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// Leaves `rect` as it was unless `values` holds four numbers that fit an int.
void RectFromList(const QString &key, const QVariantList &values, QRect *rect)
{
    if (values.size() != 4)
        return;
    // Filled completely before `rect` is assigned, so a failure at the last number cannot leave a
    // mix of old and new.
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        if (!HReadingFile::ReadNumber(key, values.at(i), &numbers[i]))
            return;
    }
    *rect = QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

} // namespace

HSimulativeSubScreen::HSimulativeSubScreen() = default;

QVariantList HSimulativeSubScreen::GetPercentRect() const
{
    return RectToList(percentRect);
}

void HSimulativeSubScreen::SetPercentRect(const QVariantList &values)
{
    RectFromList(QStringLiteral("percentRect"), values, &percentRect);
}

QVariantList HSimulativeSubScreen::GetPixelRect() const
{
    return RectToList(pixelRect);
}

void HSimulativeSubScreen::SetPixelRect(const QVariantList &values)
{
    RectFromList(QStringLiteral("pixelRect"), values, &pixelRect);
}

HSimulativeSubScreen::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
