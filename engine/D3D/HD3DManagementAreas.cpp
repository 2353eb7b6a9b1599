// Area units made from resource files: program loading, drops, linked copies,
// removal and the drawing order.
#include "HD3DDeputyWindows.h"
#include "HD3DFailureLog.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"

#include <HD3DDeviceError.h>
#include <resources/IHResourceFile.h>

#include <QDebug>
#include <QFile>

#include <set>

namespace Lumo {

namespace {

// More consecutive unit failures than this in one program load give it up.
constexpr int kMaxInitFailures = 50;
// Old units fade out while the new program's fade in.
constexpr int kReplacedFadeOutMs = 100;

bool IsResourceFile(const QString &path)
{
    return path.endsWith(".lmpr", Qt::CaseInsensitive);
}

std::string Local8Bit(const QString &path)
{
    return path.toLocal8Bit().toStdString();
}

void MakeBackgroundTransparentForWebsites(IHD3DAreaUnitBase &unit)
{
    if (unit.GetPluginType() == "website")
        unit.UpdateBackColor(DirectX::XMFLOAT4(0.0f, 0.0f, 0.0f, 0.0f));
}

QString ResourceName(IHD3DAreaUnitBase &unit)
{
    IHResourceFile *resource = unit.getIHResourceFile();
    return resource ? resource->name : QString();
}

// Among units of no group, the one showing the same source (or, for a unit that
// shares by resource, the same resource) as unit.
IHD3DAreaUnitBase *SharedProducer(const HD3DWindows::UnitList &units, IHD3DAreaUnitBase &unit)
{
    for (IHD3DAreaUnitBase *other : units) {
        if (other->GetRelateId() != 0)
            continue;
        if (unit.SingleSource() ? other->SourceId() == unit.SourceId()
                                : unit.SingleResource() && other->ResourceId() == unit.ResourceId())
            return other;
    }
    return nullptr;
}

} // namespace

int HD3DManagement::FadeMilliseconds() const
{
    return settings->fadeEnabled == 1 ? int(settings->fadeTime * 1000.0f) : 0;
}

void HD3DManagement::StartTextures(IHD3DAreaUnitBase *unit)
{
    connect(unit, &IHD3DAreaUnitBase::sigClearDeputySreen, this, &HD3DManagement::SetDeputyBlackScreen);
    unit->StartUpdateTextrueThread(this, OnSyncTextureSharedHandle, OnSyncTextureSharedData,
                                   OnSyncTextureResourceView);
}

IHD3DAreaUnit *HD3DManagement::CreateItem(const HArea &area)
{
    if (!mainCanvas)
        return nullptr;
    const QString path = area.lmprFile;
    if (!QFile::exists(path)) {
        LUMO_LOG_FAILED(HLogLevel::Error, "QFile::exists(filePath = {}) [{}:{}:{}]", Local8Bit(path));
        return nullptr;
    }
    if (!IsResourceFile(path))
        return nullptr;
    DirectX::XMFLOAT4X4 corners = area.vertex.matrix;
    IHD3DAreaUnit *unit = mainCanvas->NewAreaUnit(settings, path, 0.0f, 0.0f, FadeMilliseconds(), &corners);
    if (!unit) {
        HLogger::Instance()->log(HLogLevel::Error, "Add lmpr file faill [{}]", Local8Bit(path));
        return nullptr;
    }
    bool hardwareDecoding = settings->hardwareDecoding;
    unit->SetOpt("HWACCELE", &hardwareDecoding);
    unit->SetRelateUuid(area.relateUuid);
    if (!area.uniqUuid.isEmpty())
        unit->SetUniqUuid(area.uniqUuid);
    const QString resourceName = ResourceName(*unit);
    qDebug() << "[SetAliasName]" << area.aliasName << resourceName;
    unit->SetAliasName(area.aliasName.isEmpty() ? resourceName : area.aliasName);
    unit->SetExtraDataJson(area.jsonData);
    unit->SetAreaAttributeModel(area.areaAttribute);
    unit->Alignment(area.alignment);
    unit->Dazzle(area.dazzle);
    unit->DisableStretch(area.disableStretch ? 1 : 0);
    return unit;
}

void HD3DManagement::LoadProgramItems()
{
    if (!mainCanvas) {
        modified = false;
        autoSwitchSuppressed = false;
        return;
    }
    const QList<HArea> areas = program.GetAreas();
    const HD3DWindows::UnitList oldUnits = mainCanvas->GetUnitItems();
    HD3DWindows::UnitList bySource;
    HD3DWindows::UnitList byResource;
    for (IHD3DAreaUnitBase *unit : oldUnits) {
        if (unit->GetRelateId() != 0)
            continue;
        if (unit->SingleSource())
            bySource.push_back(unit);
        else if (unit->SingleResource())
            byResource.push_back(unit);
    }

    HD3DMainWindows::AreaUnitList created;
    HD3DMainWindows::AreaUnitList producers;
    std::set<int> masterIds;
    for (const HArea &area : areas) {
        IHD3DAreaUnit *unit = CreateItem(area);
        if (!unit) {
            if (mainCanvas->GetUnitInitFailures() > kMaxInitFailures) {
                for (IHD3DAreaUnit *made : created)
                    delete made;
                SendMessageToMainWind(HD3DDeviceError().Serialize());
                return;
            }
            continue;
        }
        IHD3DAreaUnitBase *master = nullptr;
        if (unit->SingleSource() || unit->SingleResource()) {
            HD3DWindows::UnitList &group = unit->SingleSource() ? bySource : byResource;
            master = SharedProducer(group, *unit);
            if (!master)
                group.push_back(unit);
        } else if (!unit->GetRelateUuid().isEmpty()) {
            for (IHD3DAreaUnit *made : created) {
                if (made->GetRelateId() == 0 && made->GetUuid() == unit->GetRelateUuid()) {
                    master = made;
                    break;
                }
            }
            if (!master)
                unit->SetUuid(unit->GetRelateUuid());
        }
        if (master) {
            unit->SetRelateId(master->GetId());
            masterIds.insert(master->GetId());
        } else {
            producers.push_back(unit);
        }
        MakeBackgroundTransparentForWebsites(*unit);
        created.push_back(unit);
    }

    if (!created.empty()) {
        mainCanvas->InsertUnits(&created, 0, true);
        for (IHD3DAreaUnit *unit : created)
            emit AddAreaStateSignal(unit->GetId(), unit->GetUniqUuid(), unit->GetLmprFile());
        for (int id : masterIds) {
            if (IHD3DAreaUnitBase *master = mainCanvas->GetUnitItem(id)) {
                master->CallbackSyncTextureResourceView();
                if (!master->SharedHandled())
                    master->CallbackSyncTextureSharedData();
            }
        }
        for (IHD3DAreaUnit *unit : producers)
            StartTextures(unit);
    }
    for (IHD3DAreaUnitBase *unit : oldUnits)
        RemoveItem(unit->GetId(), kReplacedFadeOutMs, false);
    modified = false;
    autoSwitchSuppressed = false;
}

void HD3DManagement::RemoveItem(int id, int delayMs, bool markModified)
{
    if (!mainCanvas)
        return;
    mainCanvas->DeleteArea(id, delayMs);
    if (markModified)
        modified = true;
    emit RemoveAreaStateSignal(id);
}

void HD3DManagement::UpdatePlayListOrder()
{
    if (!mainCanvas)
        return;
    std::vector<int> ids;
    for (IHD3DAreaUnitBase *unit : mainCanvas->GetUnitItems())
        ids.push_back(unit->GetId());
    for (const DeputyOutput &output : CopyDeputies())
        output->ReorderUnits(ids);
    emit UpdatePlayListItemIndexSignal(std::make_shared<QList<int>>(ids.begin(), ids.end()));
}

} // namespace Lumo
