/*
 * Passes the parent on to QListWidget and adds no behaviour.
 */
#include "HPlayList.h"

HPlayList::HPlayList(QWidget *parent)
    : QListWidget(parent)
{
}
