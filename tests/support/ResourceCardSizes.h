#pragma once

#include <QSize>

// The sizes the resource library gives every kind's card and tree row: the
// card, its thumbnail and the thumbnail's lower third.
namespace ResourceCardSizes {
inline const QSize CardSize(200, 163);
inline const QSize ThumbnailSize(196, 136);
inline const QSize ThirdSize(196, 113);
} // namespace ResourceCardSizes
