/*
 * Gives the frameless window a slot that ends the whole process.
 */
#include "StyleWindow.h"

#include <cstdlib>

StyleWindow::StyleWindow(QWidget *parent)
    : FramelessWindow(parent)
{
}

void StyleWindow::ExitSlot()
{
    std::exit(0);
}
