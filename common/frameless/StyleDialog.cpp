/*
 * Gives the frameless dialog a slot that ends the whole process.
 */
#include "StyleDialog.h"

#include <cstdlib>

StyleDialog::StyleDialog(QWidget *parent)
    : FramelessDialog(parent)
{
}

void StyleDialog::ExitSlot()
{
    std::exit(0);
}
