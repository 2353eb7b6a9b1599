/*
 * Turns records into JSON and back by walking their Qt properties. The text, file and comparison
 * methods all go through the virtual pair SerializeToObj and FromJsonObject. Nested records are
 * recognised by meta-type id in a shared, lock-guarded registry, which leads back into their own
 * virtual pair, so a record type must be registered before it can nest this way. Keys that match
 * no property are held per record between reading and writing.
 */
#include "HQObjectBase.h"

#include "HFileWriter.h"
#include "HNumberRange.h"
#include "HReadingFile.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QMetaProperty>
#include <QReadWriteLock>

namespace Lumo {

namespace {

struct RecordRegistry
{
    QReadWriteLock lock;
    // Each accessor knows the concrete type, so it can cast a QVariant's raw storage to that type
    // and on to HQObjectBase.
    QHash<int, HQObjectBase *(*)(void *)> accessByType;
};

RecordRegistry &Registry()
{
    // Built on first call, because registrations such as registeredBase run during static
    // initialisation, whose order is not fixed across source files.
    static RecordRegistry registry;
    return registry;
}

[[maybe_unused]] const int registeredBase = HQObjectBase::RegisterRecordType<HQObjectBase>("HQObjectBase");

bool ParseObject(const QByteArray &text, QJsonObject *object)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    *object = document.object();
    return true;
}

// JSON of a property value that Qt's own conversion leaves null.
QJsonValue ComposedJson(const QVariant &value, HQObjectBase *record)
{
    const QJsonArray array = value.toJsonArray();
    if (!array.isEmpty())
        return array;
    const QJsonObject object = value.toJsonObject();
    if (!object.isEmpty())
        return object;
    if (record)
        return record->SerializeToObj();
    return QJsonValue();
}

// Colours travel as "#rrggbb", or "#aarrggbb" when not opaque. An invalid
// colour (the records' "none", such as a transparent background) is "": Qt's
// own conversion would write it as "#000000" and read it back as opaque black.
QJsonValue ColourToJson(const QColor &colour)
{
    if (!colour.isValid())
        return QString();
    // Opaque red gives "#ff0000"; with alpha 128 it gives "#80ff0000".
    return colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QVariant ColourFromJson(const QJsonValue &value)
{
    return QVariant::fromValue(value.toString().isEmpty() ? QColor() : QColor(value.toString()));
}

} // namespace

HQObjectBase::HQObjectBase(QObject *parent)
    : QObject(parent)
{
}

// QObject cannot be copied, so the copy starts without a parent and takes over only the kept keys.
HQObjectBase::HQObjectBase(const HQObjectBase &other)
    : QObject(nullptr)
    , m_keptKeys(other.m_keptKeys)
{
}

HQObjectBase::~HQObjectBase() = default;

QString HQObjectBase::Serialize() const
{
    return QString::fromUtf8(QJsonDocument(SerializeToObj()).toJson(QJsonDocument::Compact));
}

QJsonObject HQObjectBase::SerializeToObj() const
{
    // Kept keys go in first so that a property with the same name overwrites them.
    QJsonObject json = m_keptKeys;
    const QJsonObject own = PropertiesToJsonObject(this);
    for (auto it = own.begin(); it != own.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

bool HQObjectBase::FromJson(const QString &json)
{
    QJsonObject object;
    return ParseObject(json.toUtf8(), &object) && FromJsonObject(object);
}

bool HQObjectBase::FromJsonObject(const QJsonObject &json)
{
    // Starts afresh from this object, so keys kept from an earlier read are dropped.
    m_keptKeys = json;
    const QMetaObject *meta = metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        m_keptKeys.remove(QString::fromLatin1(meta->property(i).name()));
    return PropertiesFromJsonObject(this, json);
}

bool HQObjectBase::Load(const QString &path)
{
    QFile file(path);
    QJsonObject object;
    if (!file.open(QIODevice::ReadOnly) || !ParseObject(file.readAll(), &object))
        return false;
    // Must stay in scope during the read below: RefuseValue takes the path from it when it logs a
    // rejected number.
    const HReadingFile reading(path);
    return FromJsonObject(object);
}

bool HQObjectBase::Save(const QString &path) const
{
    return HFileWriter::WriteWhole(path, QJsonDocument(SerializeToObj()).toJson(QJsonDocument::Indented));
}

HQObjectBase &HQObjectBase::operator=(const HQObjectBase &other)
{
    m_keptKeys = other.m_keptKeys;
    return *this;
}

HQObjectBase::operator QVariant() const
{
    // The wrapped copy has the static type HQObjectBase; a derived record overrides this, as
    // HQPoint does, to keep its own type.
    return QVariant::fromValue(*this);
}

bool HQObjectBase::operator!=(const HQObjectBase &other) const
{
    // Compares what would be saved, kept keys included, not the fields themselves.
    return SerializeToObj() != other.SerializeToObj();
}

QJsonObject HQObjectBase::PropertiesToJsonObject(const QObject *object)
{
    QJsonObject json;
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isReadable())
            continue;
        QVariant value = object->property(property.name());
        // An unset value leaves its key out, and on reading a missing key leaves the field as it
        // is.
        if (!value.isValid() || value.isNull())
            continue;
        if (value.userType() == QMetaType::QColor) {
            json.insert(QString::fromLatin1(property.name()), ColourToJson(value.value<QColor>()));
            continue;
        }
        QJsonValue jsonValue = QJsonValue::fromVariant(value);
        if (jsonValue.isNull())
            jsonValue = ComposedJson(value, RecordIn(value));
        json.insert(QString::fromLatin1(property.name()), jsonValue);
    }
    return json;
}

bool HQObjectBase::PropertiesFromJsonObject(QObject *object, const QJsonObject &json)
{
    if (!object)
        return false;
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString key = QString::fromLatin1(property.name());
        const QJsonValue value = json.value(key);
        if (!property.isWritable() || value.isUndefined() || value.isNull())
            continue;
        if (property.userType() == QMetaType::QColor && value.isString()) {
            object->setProperty(property.name(), ColourFromJson(value));
            continue;
        }
        const QVariant variant = value.toVariant();
        // Checked before writing: for an int property such as HQPoint::x, 3000000000 exceeds
        // 2147483647, so it is logged and the field keeps its present value.
        if (!HNumberRange::Fits(variant, property.userType())) {
            HReadingFile::RefuseValue(key, value.toDouble());
            continue;
        }
        if (value.isObject()) {
            // Reading into a copy of the present value lets fields missing from the nested object
            // keep their state. For a point at (3, 4), {"x": 7} gives (7, 4).
            QVariant current = object->property(property.name());
            if (HQObjectBase *record = RecordIn(current)) {
                // `record` lives inside `current`, so writing `current` back stores its new state.
                if (record->FromJsonObject(value.toObject()))
                    object->setProperty(property.name(), current);
                continue;
            }
        }
        object->setProperty(property.name(), variant);
    }
    return true;
}

void HQObjectBase::RegisterRecordAccess(int typeId, RecordAccess access)
{
    QWriteLocker locker(&Registry().lock);
    Registry().accessByType.insert(typeId, access);
}

HQObjectBase *HQObjectBase::RecordIn(QVariant &value)
{
    RecordAccess access = nullptr;
    {
        QReadLocker locker(&Registry().lock);
        access = Registry().accessByType.value(value.userType());
    }
    // Non-const data() detaches the variant, so changing the record leaves other copies alone; the
    // pointer lives only as long as `value`.
    return access ? access(value.data()) : nullptr;
}

} // namespace Lumo
