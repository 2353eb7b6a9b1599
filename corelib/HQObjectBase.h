#pragma once

#include "CorelibGlobal.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QVariant>

namespace Lumo {

// JSON persistence base of every record. The JSON keys are the record's Qt
// property names; a property whose type is a record registered with
// RegisterRecordType nests as an object through that record's own virtual
// SerializeToObj / FromJsonObject.
class CORELIB_EXPORT HQObjectBase : public QObject
{
    Q_OBJECT

public:
    explicit HQObjectBase(QObject *parent = nullptr);
    HQObjectBase(const HQObjectBase &other);
    ~HQObjectBase() override;

    virtual QString Serialize() const;
    virtual QJsonObject SerializeToObj() const;
    virtual bool FromJson(const QString &json);
    virtual bool FromJsonObject(const QJsonObject &json);
    virtual bool Load(const QString &path);
    virtual bool Save(const QString &path) const;
    virtual HQObjectBase &operator=(const HQObjectBase &other);
    virtual operator QVariant() const;
    virtual bool operator!=(const HQObjectBase &other) const;
    bool operator==(const HQObjectBase &other) const { return !(*this != other); }

    // The generic writer and reader over any object's Qt properties.
    static QJsonObject PropertiesToJsonObject(const QObject *object);
    static bool PropertiesFromJsonObject(QObject *object, const QJsonObject &json);

    // Declares a record type to the meta-type system under `name` and lets the
    // generic writer and reader reach it when it is held by value in a property.
    template <class T>
    static int RegisterRecordType(const char *name);

    // Arrays of records held by value, for the keys a record writes itself.
    template <class T>
    static QJsonArray ToJsonArray(const QList<T> &records);
    template <class T>
    static QList<T> FromJsonArray(const QJsonValue &array);

private:
    using RecordAccess = HQObjectBase *(*)(void *value);
    static void RegisterRecordAccess(int typeId, RecordAccess access);
    static HQObjectBase *RecordIn(QVariant &value);

    // Keys of the last read object that are no property of this record. They
    // are written back, so saving a record read through a base class keeps
    // the settings of its kind.
    QJsonObject m_keptKeys;
};

template <class T>
int HQObjectBase::RegisterRecordType(const char *name)
{
    const int typeId = qRegisterMetaType<T>(name);
    RegisterRecordAccess(typeId, [](void *value) -> HQObjectBase * { return static_cast<T *>(value); });
    return typeId;
}

template <class T>
QJsonArray HQObjectBase::ToJsonArray(const QList<T> &records)
{
    QJsonArray array;
    for (const T &record : records)
        array.append(record.SerializeToObj());
    return array;
}

template <class T>
QList<T> HQObjectBase::FromJsonArray(const QJsonValue &array)
{
    QList<T> records;
    for (const QJsonValue &item : array.toArray()) {
        if (!item.isObject())
            continue;
        T record;
        record.FromJsonObject(item.toObject());
        records.append(record);
    }
    return records;
}

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HQObjectBase)
