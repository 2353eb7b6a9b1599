#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// Plans that went on the canvas while their own files could not be read (a
// share gone away, a file not readable): the canvas began empty, so what is
// made on it is no edit of that file and never goes over it unasked. Their
// edits go to the program folder instead, and once a file can be read again
// the operator chooses between it and the edit. While any is held, CheckDue
// comes every few seconds. GUI thread only.
class UnreadPlanFiles : public QObject
{
    Q_OBJECT

public:
    static constexpr int CheckMs = 5000;

    explicit UnreadPlanFiles(QObject *parent = nullptr);

    // Plan `id`'s own file and picture, as its record named them when it went
    // on the canvas unread; a plan held already keeps what was noted first.
    void Note(const QString &id, const QString &file, const QString &thumbnail);
    void Remove(const QString &id);
    // Forgets every plan: the project they belong to was closed or replaced.
    void Clear();
    bool Has(const QString &id) const { return plans.contains(id); }
    QStringList Ids() const { return plans.keys(); }
    QString File(const QString &id) const { return plans.value(id).file; }
    QString Thumbnail(const QString &id) const { return plans.value(id).thumbnail; }
    // The question about plan `id` waits until its file could not be read once
    // more: an answer that could not be carried out is not asked at every check.
    void PutOff(const QString &id, bool putOff);
    bool PutOff(const QString &id) const { return plans.value(id).putOff; }

signals:
    void CheckDue();

private:
    struct Plan
    {
        QString file;
        QString thumbnail;
        bool putOff = false;
    };
    QMap<QString, Plan> plans;
    QTimer check;
};
