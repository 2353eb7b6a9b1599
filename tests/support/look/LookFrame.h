#pragma once

#include "StyleWindow.h"

// The program's frameless frame with its title bar, as it holds the main window.
class LookFrame : public StyleWindow
{
public:
    LookFrame();
};
