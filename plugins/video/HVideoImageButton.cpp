/*
 * Hands the playlist button its fixed look and passes integer states on as its enum.
 */
#include "HVideoImageButton.h"

HVideoImageButton::HVideoImageButton(QWidget *parent)
    : HPlayListImageButton(Look{QMargins(15, 6, 15, 6), false, false, true}, parent)
{
}

void HVideoImageButton::setImage(int state)
{
    HPlayListImageButton::setImage(static_cast<HPlayListItemState>(state));
}
