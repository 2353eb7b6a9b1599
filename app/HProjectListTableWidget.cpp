/*
 * Turns a mouse press on a table cell into a signal carrying the record id stored in that cell;
 * cells without an id stay silent.
 */
#include "HProjectListTableWidget.h"

#include "HLogger.h"
#include "HProjectListTableWidgetItem.h"

#include <QMouseEvent>

HProjectListTableWidget::HProjectListTableWidget(QWidget *parent)
    : QTableWidget(parent)
{
}

void HProjectListTableWidget::mousePressEvent(QMouseEvent *event)
{
    // The base class goes first, so the standard press handling, selection included, has run
    // before the signal's receivers do.
    QTableWidget::mousePressEvent(event);
    const int row = rowAt(event->pos().y());
    const int column = columnAt(event->pos().x());
    if (row < 0 || column < 0)
        return;
    // The thumbnail and operation columns hold cell widgets and no item.
    const auto *cell = dynamic_cast<const HProjectListTableWidgetItem *>(item(row, column));
    if (!cell)
        return;
    const QString recordId = cell->userData.toString();
    if (recordId.isEmpty())
        return;
    if (HLogger *logger = HLogger::Existing())
        logger->log(HLogLevel::Debug, "userData: {}", recordId.toStdString());
    emit on_listWidgetProjectListMode_itemClickedSignal(recordId);
}
