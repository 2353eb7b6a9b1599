#pragma once

class QDialog;

// Checks every dialog with the base dialog's title bar goes through alike.
namespace TitleBarChecks {

// Shown twice, the dialog connects its title bar without a Qt warning, and each
// click of its close button, sent to its window, rejects it once.
void ExpectQuietCloseRejectingOnce(QDialog &dialog);

} // namespace TitleBarChecks
