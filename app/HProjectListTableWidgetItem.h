#pragma once

#include <QTableWidgetItem>
#include <QVariant>

// A cell of the recent-project table that keeps one extra value: its row's
// project file.
class HProjectListTableWidgetItem : public QTableWidgetItem
{
public:
    explicit HProjectListTableWidgetItem(const QString &text);

    QVariant userData;
};
