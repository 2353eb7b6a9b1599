#pragma once

#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>

// Documents without pages whose conversion cannot go on as they stand: their
// file is away, or its conversion failed. Each source is noted as it was then
// and looked at again every few seconds; once it is there and differs from
// the note (it came back, or was replaced), Returned says so, once.
class DocumentSourceWatch : public QObject
{
    Q_OBJECT

public:
    explicit DocumentSourceWatch(QObject *parent = nullptr);

    // Notes the source as it is now, in place of an earlier note.
    void Watch(const QString &resourceId, const QString &source);
    void Forget(const QString &resourceId);
    // Whether the source is there and differs from its note; true when none.
    bool Changed(const QString &resourceId, const QString &source) const;
    // The source's time and size; empty for a source that is not there.
    static QString StampOf(const QString &source);

signals:
    void Returned(const QString &resourceId);

private:
    void Look();

    // By resource id: the source and how it was when noted.
    QHash<QString, QPair<QString, QString>> watched;
    QTimer timer;
};
