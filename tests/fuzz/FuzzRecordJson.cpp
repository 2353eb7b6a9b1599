// Corelib records read from JSON bytes: the project and the system settings.

#include "FuzzSupport.h"

#include <HD3DProject.h>
#include <HSysConfigInfo.h>

namespace {

// Bytes the record refuses end the check quietly; once accepted, its written text must read into a
// fresh record and compare equal.
template <class Record>
void ReadAsRecord(const QByteArray &bytes, const char *what)
{
    Record read;
    if (!read.FromJson(QString::fromUtf8(bytes)))
        return;
    Record reread;
    FuzzSupport::ExpectReadAgainEqual(read, reread, what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QByteArray bytes = FuzzSupport::Bytes(data, size);
    // Both record kinds get the same bytes, as the input does not say which it is.
    ReadAsRecord<Lumo::HD3DProject>(bytes, "project");
    ReadAsRecord<Lumo::HSysConfigInfo>(bytes, "system settings");
    return 0;
}
