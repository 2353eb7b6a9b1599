#pragma once

#include "HDragOutTable.h"

// A 26 x 26 grid of 120 x 100 pixel cells without headers, filled row by row.
class ZONEKIT_EXPORT HPlanTable : public HDragOutTable
{
    Q_OBJECT

public:
    explicit HPlanTable(QWidget *parent = nullptr);
    ~HPlanTable() override;

    // Removes every row; the grid keeps its 26 columns.
    void clear();

protected:
    HLabel *NewCellLabel() override;
};
