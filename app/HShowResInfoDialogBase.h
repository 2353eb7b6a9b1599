#pragma once

#include "HBaseDialog.h"

#include <QSharedPointer>

class QPoint;

namespace Lumo {
class IHResourceFile;
}

// What the main window needs of the resource properties dialog and its hover
// popup. The resource library provides the real dialog.
class HShowResInfoDialogBase : public HBaseDialog
{
    Q_OBJECT

public:
    using HBaseDialog::HBaseDialog;

    // Holds the record, loaded through its kind's plug-in, and shows its properties.
    virtual void SetResourceFile(const QSharedPointer<Lumo::IHResourceFile> &record) = 0;
    // Shows the window without a modal loop, placed beside the point.
    virtual void ShowAt(const QPoint &pos) = 0;
    virtual void RetranslateUi() = 0;
};
