/*
 * Gives the plan table a label type of its own, with HLabel's construction unchanged.
 */
#include "HPlanLabel.h"

HPlanLabel::HPlanLabel(QWidget *parent)
    : HLabel(parent)
{
}

HPlanLabel::~HPlanLabel() = default;
