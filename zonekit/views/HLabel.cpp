/*
 * Forwards the parent to QLabel, so a given parent owns the label.
 */
#include "HLabel.h"

HLabel::HLabel(QWidget *parent)
    : QLabel(parent)
{
}

HLabel::~HLabel() = default;
