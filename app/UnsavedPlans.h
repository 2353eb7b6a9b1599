#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// Plans whose edits could not be written, at a save or when the canvas had to
// go on to another plan (a timed switch waits for no medium): their program
// content is kept here, by plan id, until a write takes it. While any is kept,
// RetryDue comes every few seconds. GUI thread only.
class UnsavedPlans : public QObject
{
    Q_OBJECT

public:
    static constexpr int RetryMs = 5000;

    explicit UnsavedPlans(QObject *parent = nullptr);

    void Keep(const QString &id, const QString &name, const QByteArray &content);
    void Remove(const QString &id);
    // Forgets every plan: the project they belong to was closed or replaced.
    void Clear();
    bool Has(const QString &id) const { return plans.contains(id); }
    bool IsEmpty() const { return plans.isEmpty(); }
    QStringList Ids() const { return plans.keys(); }
    QString Name(const QString &id) const { return plans.value(id).name; }
    QByteArray Content(const QString &id) const { return plans.value(id).content; }
    // The files the last write of plan `id` tried, each with the system's reason.
    void SetRefusals(const QString &id, const QStringList &refusals);
    QStringList Refusals(const QString &id) const { return plans.value(id).refusals; }

    // Writes content into file whole, as a save of the plan does; on failure
    // gives the system's reason in `reason` and leaves the file as it was.
    static bool WriteContent(const QString &file, const QByteArray &content, QString *reason);
    // `file` with the reason it was not written, as the notices name it.
    static QString Refusal(const QString &file, const QString &reason);

signals:
    void RetryDue();

private:
    struct Plan
    {
        QString name;
        QByteArray content;
        QStringList refusals;
    };
    QMap<QString, Plan> plans;
    QTimer retry;
};
