#pragma once

#include <QListWidget>

// The play list's list widget; a type of its own for style sheets.
class HPlayList : public QListWidget
{
    Q_OBJECT
public:
    explicit HPlayList(QWidget *parent = nullptr);
};
