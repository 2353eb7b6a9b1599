#include "HProjectListTableWidget.h"

HProjectListTableWidget::HProjectListTableWidget(QWidget *parent)
    : QTableWidget(parent)
{
}
