/*
 * Defines the copy and move operations that let a playlist hold its entries by value in a QList.
 */
#include "HPlayingListResourceFileItem.h"

namespace Lumo {

// Has to be declared explicitly, since declaring the copy constructor suppresses the implicit
// default one. The starting values come from the header's initialisers.
HPlayingListResourceFileItem::HPlayingListResourceFileItem() = default;
HPlayingListResourceFileItem::HPlayingListResourceFileItem(const HPlayingListResourceFileItem &other) = default;
HPlayingListResourceFileItem::HPlayingListResourceFileItem(HPlayingListResourceFileItem &&other) = default;
HPlayingListResourceFileItem::~HPlayingListResourceFileItem() = default;
HPlayingListResourceFileItem &HPlayingListResourceFileItem::operator=(const HPlayingListResourceFileItem &other) = default;
HPlayingListResourceFileItem &HPlayingListResourceFileItem::operator=(HPlayingListResourceFileItem &&other) = default;

} // namespace Lumo
