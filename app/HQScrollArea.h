#pragma once

#include <QScrollArea>

// The scroll area of the attribute and play-list pages. Only wheel events get
// the standard filtering of the content widget; everything else passes, so the
// standard handling of the content's resizes is skipped.
class HQScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit HQScrollArea(QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};
