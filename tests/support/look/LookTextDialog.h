#pragma once

#include <QString>

// Once the text dialog is open (on the next passes of the event loop), writes
// the text into it with the move effect of that index, as an operator would,
// and confirms it.
void FillTextDialogWhenOpen(const QString &text, int moveEffect);
