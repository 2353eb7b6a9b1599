/*
 * Copies a project and turns it into JSON and back. The lists and the three libraries are handled
 * here by key, while the fields declared with Q_PROPERTY are left to HQObjectBase. The libraries
 * sit behind shared pointers, so copying and loading work on their content and never swap the
 * pointers of an existing project. A new list or library must be added to the copy constructor,
 * the assignment, SerializeToObj() and FromJsonObject() alike, or it is lost on one of these ways.
 */
#include "HD3DProject.h"

namespace Lumo {

namespace {

// Initialised when the library is loaded, so the record type is registered without a call from
// elsewhere; the value itself is not read.
[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HD3DProject>("Lumo::HD3DProject");

// These keys are the stored form of a project: with one renamed, the list under the old key would
// no longer be read.
const QString planListKey = QStringLiteral("planList");
const QString resourceManagerKey = QStringLiteral("resourceManager");
const QString inputSourceResManagerKey = QStringLiteral("inputSourceResManager");
const QString compositeResManagerKey = QStringLiteral("compositeResManager");
const QString resourceTagsKey = QStringLiteral("resourceTags");
const QString planTimingListKey = QStringLiteral("planTimingList");
const QString screensKey = QStringLiteral("screens");
const QString subScreensKey = QStringLiteral("subScreens");
const QString unboundScreensKey = QStringLiteral("unboundScreens");
const QString areasKey = QStringLiteral("areas");
const QString mappingAreasKey = QStringLiteral("mappingAreas");

// Replaces `list` only when the key holds an array: an absent key keeps the field.
template <class T>
void ReadList(const QJsonObject &json, const QString &key, QList<T> *list)
{
    if (json.value(key).isArray())
        *list = HQObjectBase::FromJsonArray<T>(json.value(key));
}

// Reads into the existing library, so those who share it see the loaded content. A key that is
// absent or holds no object leaves the library as it was.
void ReadLibrary(const QJsonObject &json, const QString &key, HResourceLibrary *library)
{
    if (json.value(key).isObject())
        library->FromJsonObject(json.value(key).toObject());
}

} // namespace

// Every constructor makes all three libraries, which lets the other methods use the pointers
// without a null check.
HD3DProject::HD3DProject()
    : resourceManager(new HResourceManager)
    , inputSourceResManager(new HInputSourceResManager)
    , compositeResManager(new HCompositeResManager)
{
}

// Makes new libraries from the other's content; copying the pointers would let a change in one
// project show up in the other.
HD3DProject::HD3DProject(const HD3DProject &other)
    : HQObjectBase(other)
    , projectBaseInfo(other.projectBaseInfo)
    , zoomStep(other.zoomStep)
    , screenZoomStep(other.screenZoomStep)
    , planList(other.planList)
    , resourceManager(new HResourceManager(*other.resourceManager))
    , inputSourceResManager(new HInputSourceResManager(*other.inputSourceResManager))
    , compositeResManager(new HCompositeResManager(*other.compositeResManager))
    , resourceTags(other.resourceTags)
    , planTimingList(other.planTimingList)
    , screens(other.screens)
    , subScreens(other.subScreens)
    , unboundScreens(other.unboundScreens)
    , areas(other.areas)
    , mappingAreas(other.mappingAreas)
{
}

HD3DProject &HD3DProject::operator=(const HD3DProject &other)
{
    if (this == &other)
        return *this;
    HQObjectBase::operator=(other);
    projectBaseInfo = other.projectBaseInfo;
    zoomStep = other.zoomStep;
    screenZoomStep = other.screenZoomStep;
    planList = other.planList;
    resourceTags = other.resourceTags;
    planTimingList = other.planTimingList;
    screens = other.screens;
    subScreens = other.subScreens;
    unboundScreens = other.unboundScreens;
    areas = other.areas;
    mappingAreas = other.mappingAreas;
    // Into the libraries this project already has: whoever shares them sees the new content.
    *resourceManager = *other.resourceManager;
    *inputSourceResManager = *other.inputSourceResManager;
    *compositeResManager = *other.compositeResManager;
    return *this;
}

QJsonObject HD3DProject::SerializeToObj() const
{
    // The base's object comes first, and each insert then replaces a value that it may already
    // hold under the same key.
    QJsonObject json = HQObjectBase::SerializeToObj();
    json.insert(planListKey, ToJsonArray(planList));
    json.insert(resourceManagerKey, resourceManager->SerializeToObj());
    json.insert(inputSourceResManagerKey, inputSourceResManager->SerializeToObj());
    json.insert(compositeResManagerKey, compositeResManager->SerializeToObj());
    json.insert(resourceTagsKey, ToJsonArray(resourceTags));
    json.insert(planTimingListKey, ToJsonArray(planTimingList));
    json.insert(screensKey, ToJsonArray(screens));
    json.insert(subScreensKey, ToJsonArray(subScreens));
    json.insert(unboundScreensKey, ToJsonArray(unboundScreens));
    json.insert(areasKey, ToJsonArray(areas));
    json.insert(mappingAreasKey, ToJsonArray(mappingAreas));
    return json;
}

bool HD3DProject::FromJsonObject(const QJsonObject &json)
{
    // The base reads its part first, then the keys handled here are laid over the present fields.
    // Loading into a project that is already filled therefore keeps the lists whose keys are
    // missing, and still returns true.
    HQObjectBase::FromJsonObject(json);
    ReadList(json, planListKey, &planList);
    ReadLibrary(json, resourceManagerKey, resourceManager.data());
    ReadLibrary(json, inputSourceResManagerKey, inputSourceResManager.data());
    ReadLibrary(json, compositeResManagerKey, compositeResManager.data());
    ReadList(json, resourceTagsKey, &resourceTags);
    ReadList(json, planTimingListKey, &planTimingList);
    ReadList(json, screensKey, &screens);
    ReadList(json, subScreensKey, &subScreens);
    ReadList(json, unboundScreensKey, &unboundScreens);
    ReadList(json, areasKey, &areas);
    ReadList(json, mappingAreasKey, &mappingAreas);
    return true;
}

HD3DProject::operator QVariant() const
{
    // The variant holds a copy made by the copy constructor, with libraries of its own, so later
    // changes to this project do not reach it.
    return QVariant::fromValue(*this);
}

} // namespace Lumo
