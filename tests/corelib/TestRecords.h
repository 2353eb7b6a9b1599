#pragma once

#include "HQObjectBase.h"

#include <QStringList>

// Small records that exercise the persistence base: every value kind the
// records use, a record nested by value and a kind that adds a key.
namespace CorelibTest {

class SampleDetail : public Lumo::HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(int width MEMBER width)
    Q_PROPERTY(QString label MEMBER label)

public:
    operator QVariant() const override { return QVariant::fromValue(*this); }

    int width = 10;
    QString label = "detail";
};

class SampleRecord : public Lumo::HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(float ratio MEMBER ratio)
    Q_PROPERTY(qint64 size MEMBER size)
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(QStringList files MEMBER files)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(CorelibTest::SampleDetail detail MEMBER detail)

public:
    operator QVariant() const override { return QVariant::fromValue(*this); }

    QString name = "New";
    int count = 1;
    float ratio = 1.5f;
    qint64 size = 0;
    bool enabled = false;
    QStringList files;
    QString note; // never set: left out of the JSON
    SampleDetail detail;
};

class SampleKindRecord : public SampleRecord
{
    Q_OBJECT
    Q_PROPERTY(QString colour MEMBER colour)

public:
    QString colour = "#ff0000";
};

} // namespace CorelibTest

Q_DECLARE_METATYPE(CorelibTest::SampleDetail)
Q_DECLARE_METATYPE(CorelibTest::SampleRecord)
