/*
 * Runs each setting dialog in three steps: current values are copied from the record into the
 * dialog under the lock, the dialog runs without it, and a confirmed choice goes to Commit as a
 * function that changes only the edited fields. Commit passes that function to
 * HEditCommit::CommitFields together with a wrapper that takes the lock around the work it is
 * given.
 */
#include "HVideoResourceEditor.h"

#include "HDesktopEditDialog.h"
#include "HMediaAddress.h"
#include "HNetWorkMediaDialog.h"
#include "HVideoEditDialog.h"
#include "HVideoMediaProbe.h"
#include "HVideoSource.h"
#include "area/HEditCommit.h"
#include "resources/HVideoResourceFile.h"

namespace Lumo {

namespace {

// Holds the record's lock when there is one.
class RecordGuard
{
public:
    // A null lock turns the guard into a no-op, for a record used without a mutex.
    explicit RecordGuard(std::mutex *lock)
        : lock(lock)
    {
        if (lock)
            lock->lock();
    }
    ~RecordGuard()
    {
        if (lock)
            lock->unlock();
    }

private:
    std::mutex *lock;
};

} // namespace

HVideoResourceEditor::HVideoResourceEditor(HVideoResourceFile &record, std::mutex *recordLock)
    : record(record)
    , recordLock(recordLock)
{
}

int HVideoResourceEditor::EditKind(bool saveUnchangedDesktop)
{
    switch (record.data.PluginSubType()) {
    case HVideoSource::File:
        return EditDecoder();
    case HVideoSource::NetworkMedia:
        return EditNetworkMedia();
    case HVideoSource::Desktop:
        return EditDesktop(saveUnchangedDesktop);
    default:
        return 0;
    }
}

int HVideoResourceEditor::EditDecoder()
{
    HVideoEditDialog dialog(nullptr);
    {
        // The guard's block ends before exec: std::mutex is not recursive, so Commit would lock up
        // if this thread still held it.
        RecordGuard guard(recordLock);
        HVideoResourceFileDetailData &data = record.data;
        // A decoder the area chose by itself is offered as the other one.
        if (data.noSettingVideoDecoder && data.autoVideoDecoder)
            data.hardwareAcceleration = !data.hardwareAcceleration;
        dialog.SetEnableVideoDecoder(data.enableVideoDecoder);
        dialog.SetHardwareAcceleration(data.hardwareAcceleration);
    }
    if (dialog.exec() != 1)
        return -1;
    const bool enable = dialog.IsEnableVideoDecoder();
    const bool hardware = dialog.IsHardwareAcceleration();
    return Commit([enable, hardware](HVideoResourceFileDetailData &data) {
        data.noSettingVideoDecoder = false;
        data.enableVideoDecoder = enable;
        data.hardwareAcceleration = hardware;
    });
}

int HVideoResourceEditor::EditDesktop(bool saveUnchanged)
{
    HDesktopEditDialog dialog(nullptr);
    bool useD3D;
    {
        RecordGuard guard(recordLock);
        useD3D = record.data.desktopMediaD3D;
    }
    dialog.SetD3D(useD3D);
    // Cancelling and confirming an unchanged choice share one result: with useD3D true, the dialog
    // still on true and saveUnchanged false, this gives -1 and nothing is written.
    if (dialog.exec() != 1 || (!saveUnchanged && dialog.IsD3D() == useD3D))
        return -1;
    const bool chosen = dialog.IsD3D();
    return Commit([chosen](HVideoResourceFileDetailData &data) { data.desktopMediaD3D = chosen; });
}

int HVideoResourceEditor::EditNetworkMedia()
{
    HNetWorkMediaDialog dialog(nullptr);
    {
        RecordGuard guard(recordLock);
        // The stored url may be wrapped in double quotes. They are removed from a copy, so the
        // record itself stays unchanged.
        dialog.SetMediaAddress(QString(record.data.url).remove('"'));
    }
    if (dialog.exec() != 1)
        return -1;
    const QString address = dialog.GetMediaAddress();
    // The dialog accepts only a stream address; anything else is never probed.
    const MediaInfo media = HMediaAddress::IsNetworkAddress(address) ? HVideoMediaProbe::Read(address) : MediaInfo();
    // `file` is where Media Info reads and probes the source.
    return Commit([&address, &media](HVideoResourceFileDetailData &data) {
        data.url = address;
        data.file = address;
        // After a timed-out or abandoned probe this is the unknown codec, saved like any other
        // answer; an address that was not probed saves the defaults of MediaInfo.
        data.codecFormat = media.codec;
        data.duration = media.duration;
    });
}

// Turns each result other than 1 into 0, which keeps -1 free to mean a cancelled dialog.
int HVideoResourceEditor::Commit(const Change &change)
{
    const int committed = HEditCommit::CommitFields<HVideoResourceFile>(
        &record, [&change](HVideoResourceFile &target) { change(target.data); },
        [this](const std::function<void()> &work) {
            RecordGuard guard(recordLock);
            work();
        });
    return committed == 1 ? 1 : 0;
}

} // namespace Lumo
