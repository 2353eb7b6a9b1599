#pragma once

#include "StyledItemDelegate.h"

// Paints the cells of the plan table.
class ZONEKIT_EXPORT HPlanStyledItemDelegate : public StyledItemDelegate
{
    Q_OBJECT

public:
    explicit HPlanStyledItemDelegate(QObject *parent = nullptr);
    ~HPlanStyledItemDelegate() override;
};
