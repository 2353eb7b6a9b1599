#pragma once

#include <QTableWidgetItem>
#include <QVariant>

// A cell of the recent-project table that keeps one extra value: the id of its
// row's recent-project record.
class HProjectListTableWidgetItem : public QTableWidgetItem
{
public:
    explicit HProjectListTableWidgetItem(const QString &text);

    QVariant userData;
};
