#pragma once

#include "HLabel.h"

// The cell label of the plan table.
class ZONEKIT_EXPORT HPlanLabel : public HLabel
{
    Q_OBJECT

public:
    explicit HPlanLabel(QWidget *parent = nullptr);
    ~HPlanLabel() override;
};
