#pragma once

#include <QTableWidget>

// The start page's table of recent projects (list mode). A press of any button
// on a row's name or time cell reports the record id kept in that cell.
class HProjectListTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit HProjectListTableWidget(QWidget *parent);

signals:
    void on_listWidgetProjectListMode_itemClickedSignal(const QString &recordId);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
