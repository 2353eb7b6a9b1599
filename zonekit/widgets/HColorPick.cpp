/*
 * Sends each colour request either to an installed picker or to the modal dialog. The picker is
 * one process-wide value, so a replacement stays in force for all callers until SetPicker is
 * called again.
 */
#include "HColorPick.h"

#include <QColorDialog>

namespace {

QColor RunColorDialog(const QColor &initial, QWidget *parent, const QString &title)
{
    QColorDialog dialog(initial, parent);
    dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : QColor();
}

HColorPick::Picker &CurrentPicker()
{
    // Created on first use, so it exists however early SetPicker is called.
    static HColorPick::Picker picker;
    return picker;
}

} // namespace

QColor HColorPick::Pick(const QColor &initial, QWidget *parent, const QString &title)
{
    const Picker &picker = CurrentPicker();
    return picker ? picker(initial, parent, title) : RunColorDialog(initial, parent, title);
}

void HColorPick::SetPicker(Picker picker)
{
    CurrentPicker() = std::move(picker);
}
