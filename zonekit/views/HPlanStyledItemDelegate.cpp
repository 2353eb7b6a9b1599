/*
 * Adds a distinct delegate type for the plan table over StyledItemDelegate.
 */
#include "HPlanStyledItemDelegate.h"

HPlanStyledItemDelegate::HPlanStyledItemDelegate(QObject *parent)
    : StyledItemDelegate(parent)
{
}

HPlanStyledItemDelegate::~HPlanStyledItemDelegate() = default;
