#pragma once

#include <QHash>
#include <QPair>
#include <QString>

// Documents whose conversion failed, each with its file as it was then, kept
// in a file across starts: such a document is converted again only once its
// file has changed, not at every start, nor while its failure is being said.
class DocumentConversionFailures
{
public:
    // Reads the notes kept in `file`; none when it is missing or cannot be read.
    explicit DocumentConversionFailures(const QString &file);

    // Notes the source as it is now, in place of an earlier note.
    void Note(const QString &resourceId, const QString &source);
    void Forget(const QString &resourceId);
    bool Has(const QString &resourceId) const;
    // Whether the source is there and differs from its note; false when none.
    bool Changed(const QString &resourceId, const QString &source) const;

private:
    void Save() const;

    QString file;
    // By resource id: the source and how it was when its conversion failed.
    QHash<QString, QPair<QString, QString>> noted;
};
