/*
 * Builds the styled frame with its title bar in the menu's place.
 */
#include "LookFrame.h"

#include "FramelessBar.h"

LookFrame::LookFrame() : StyleWindow(nullptr)
{
    setMenuWidget(GetTitleBar());
}
