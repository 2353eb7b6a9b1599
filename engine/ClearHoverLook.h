#pragma once

#include <initializer_list>

class QWidget;

// Drops the under-mouse state of the widgets and repaints them, so that buttons
// of a dialog run again do not keep the hover look of its previous run.
void ClearHoverLook(std::initializer_list<QWidget *> widgets);
