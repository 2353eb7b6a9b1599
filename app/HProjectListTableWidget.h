#pragma once

#include <QTableWidget>

// The start page's table of recent projects (list mode). A press on a row
// reports the project file kept in that row.
class HProjectListTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit HProjectListTableWidget(QWidget *parent);

signals:
    void on_listWidgetProjectListMode_itemClickedSignal(const QString &projectFile);
};
