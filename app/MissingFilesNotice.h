#pragma once

#include "HMessageBox.h"

#include <QStringList>

// A message box that names files which could not be written: its message
// above, the files below in a list that scrolls, one whole file a line, so
// that every one can be read however many there are and however long their
// paths.
class MissingFilesNotice : public HMessageBox
{
    Q_OBJECT

public:
    MissingFilesNotice(QWidget *parent, const QString &title, const QString &text, const QStringList &files,
                       const QString &ok);
};
