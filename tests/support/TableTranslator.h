#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

// Stands in for a loaded language file: the texts of one translation context.
class TableTranslator : public QTranslator
{
public:
    TableTranslator(const char *context, QHash<QString, QString> texts)
        : m_context(context)
        , m_texts(std::move(texts))
    {
    }

    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return m_context == context ? m_texts.value(QString::fromUtf8(source)) : QString();
    }
    bool isEmpty() const override { return false; }

private:
    QByteArray m_context;
    QHash<QString, QString> m_texts;
};
