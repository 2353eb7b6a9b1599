#include "HScreenFit.h"

#include <QtGlobal>

namespace {

// The start of a span of `length` moved as little as puts it inside [first, first + room).
int Inside(int start, int length, int first, int room)
{
    return qMax(first, qMin(start, first + room - length));
}

} // namespace

QSize HScreenFit::Size(const QSize &wanted, const QSize &frame, const QRect &available)
{
    return wanted.boundedTo(available.size() - frame).expandedTo(QSize(1, 1));
}

QPoint HScreenFit::Position(const QRect &frameRect, const QRect &available)
{
    return QPoint(Inside(frameRect.x(), frameRect.width(), available.x(), available.width()),
                  Inside(frameRect.y(), frameRect.height(), available.y(), available.height()));
}
