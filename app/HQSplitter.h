#pragma once

#include <QList>
#include <QSplitter>

// A splitter that reports its sizes after every move and can be given sizes
// through a slot, so two splitters can be kept in step.
class HQSplitter : public QSplitter
{
    Q_OBJECT
public:
    explicit HQSplitter(QWidget *parent = nullptr);
    HQSplitter(Qt::Orientation orientation, QWidget *parent = nullptr);

signals:
    void HsplitterMovedSignal(QList<int> sizes);

public slots:
    void HsplitterMovedSlot(QList<int> sizes);

private slots:
    void SplitterMovedSlot(int pos, int index);
};
