#include "HCountResourceFileDetailData.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HCountResourceFileDetailData>("HCountResourceFileDetailData");

} // namespace

HCountResourceFileDetailData::HCountResourceFileDetailData()
{
    currentDate = QDateTime::fromString(QStringLiteral("2000/01/01 00:00:00"), QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    selectedFont.setPointSize(30);
}

HCountResourceFileDetailData::HCountResourceFileDetailData(const HCountResourceFileDetailData &other) = default;
HCountResourceFileDetailData::HCountResourceFileDetailData(HCountResourceFileDetailData &&other) = default;
HCountResourceFileDetailData::~HCountResourceFileDetailData() = default;
HCountResourceFileDetailData &HCountResourceFileDetailData::operator=(const HCountResourceFileDetailData &other) = default;
HCountResourceFileDetailData &HCountResourceFileDetailData::operator=(HCountResourceFileDetailData &&other) = default;

HCountResourceFileDetailData::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
