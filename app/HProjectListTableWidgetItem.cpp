/*
 * Builds a table cell from its text; userData starts as an invalid QVariant.
 */
#include "HProjectListTableWidgetItem.h"

HProjectListTableWidgetItem::HProjectListTableWidgetItem(const QString &text)
    : QTableWidgetItem(text)
{
}
