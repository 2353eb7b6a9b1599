// A resource file (".lmpr") read as the hosts read it: through the base record
// first, then through the record of the kind its "pluginType" names.

#include "FuzzSupport.h"

#include <resources/HAnalogClockResourceFile.h>
#include <resources/HCountResourceFile.h>
#include <resources/HDigitalClockResourceFile.h>
#include <resources/HImageResourceFile.h>
#include <resources/HPlayingListResourceFile.h>
#include <resources/HTextResourceFile.h>
#include <resources/HVideoResourceFile.h>
#include <resources/HWeatherResourceFile.h>
#include <resources/HWebsiteResourceFile.h>
#include <resources/HWpsResourceFile.h>

#include <functional>
#include <memory>

using Lumo::IHResourceFile;

namespace {

struct Kind
{
    // Compared whole and with case against the base record's `pluginType`, so "Text" and "WPS"
    // must stay spelled as they are.
    const char *pluginType; // the owning plug-in's registered name
    std::function<std::unique_ptr<IHResourceFile>()> make;
};

template <class Record>
Kind MakeKind(const char *pluginType)
{
    // Each call makes a new record, so the reloaded one starts from defaults and cannot hide a key
    // lost in saving.
    return Kind{pluginType, [] { return std::make_unique<Record>(); }};
}

const Kind kinds[] = {
    MakeKind<Lumo::HCountResourceFile>("count"),
    MakeKind<Lumo::HWeatherResourceFile>("weather"),
    MakeKind<Lumo::HAnalogClockResourceFile>("analog clock"),
    MakeKind<Lumo::HDigitalClockResourceFile>("digital clock"),
    MakeKind<Lumo::HImageResourceFile>("image"),
    MakeKind<Lumo::HWpsResourceFile>("WPS"),
    MakeKind<Lumo::HTextResourceFile>("Text"),
    MakeKind<Lumo::HVideoResourceFile>("video"),
    MakeKind<Lumo::HWebsiteResourceFile>("website"),
    MakeKind<Lumo::HPlayingListResourceFile>("composite resource"),
};

void ReadAsKind(const Kind &kind, const QString &path)
{
    const std::unique_ptr<IHResourceFile> record = kind.make();
    if (!record->Load(path))
        return;
    // Runs before the comparison, so the saved file and the text it is checked against both show
    // the record as this call leaves it.
    record->SyncBaseData();
    const std::unique_ptr<IHResourceFile> reloaded = kind.make();
    FuzzSupport::ExpectSavedAndReloadedEqual(*record, *reloaded, kind.pluginType);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QString path = FuzzSupport::WriteFile(QStringLiteral("input.lmpr"), FuzzSupport::Bytes(data, size));
    IHResourceFile base;
    if (!base.Load(path))
        return 0;
    IHResourceFile reloaded;
    // This saves to saved.json, not to `path`, so the kind's record below still loads the fuzzer's
    // bytes and not the base record's rewrite of them.
    FuzzSupport::ExpectSavedAndReloadedEqual(base, reloaded, "base record");
    for (const Kind &kind : kinds) {
        // A name outside the table gets the base check alone. "image" passes both: first as the
        // base record, then as HImageResourceFile.
        if (base.pluginType == QLatin1String(kind.pluginType))
            ReadAsKind(kind, path);
    }
    return 0;
}
