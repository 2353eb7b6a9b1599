#include "HVideoMediaProbe.h"

namespace Lumo {

namespace {

HVideoMediaProbe::Probe &Installed()
{
    static HVideoMediaProbe::Probe probe;
    return probe;
}

} // namespace

MediaInfo HVideoMediaProbe::Read(const QString &source)
{
    return Installed() ? Installed()(source) : HFfmpegHelper::GetMediaInfo(source);
}

void HVideoMediaProbe::SetProbe(Probe probe)
{
    Installed() = std::move(probe);
}

} // namespace Lumo
