#pragma once

#include "HDragOutTable.h"

// A five-column list of resources: thumbnail, name, type, resolution, duration.
class ZONEKIT_EXPORT HResourcesTable : public HDragOutTable
{
    Q_OBJECT

public:
    explicit HResourcesTable(QWidget *parent = nullptr);
    ~HResourcesTable() override;

    // Removes every row and sets the header up again.
    void clear();
    // Shares `width` among the five columns.
    void resizeHeader(int width) override;

protected:
    HLabel *NewCellLabel() override;

private:
    void SetUpHeader();
};
