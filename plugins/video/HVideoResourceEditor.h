#pragma once

#include <functional>
#include <mutex>

namespace Lumo {

class HVideoResourceFile;
class HVideoResourceFileDetailData;

// The setting dialogs of a video resource, shared by the plug-in object and
// the area unit: the decoder of a file, the capture way of a desktop, the
// address of a network source. Each returns 1 or 0 when the dialog was
// confirmed and the record saved to its fileDes or not, and -1 when it was
// cancelled. A confirmed edit writes only its own fields, into the file as it
// is on disk then (the resource library renames a resource in its file behind
// an area's back), and the record takes them once the file holds them. The
// record's fields are read and written under the given lock, which also
// serialises the saves; the dialog and the media probe run outside it.
class HVideoResourceEditor
{
public:
    explicit HVideoResourceEditor(HVideoResourceFile &record, std::mutex *recordLock = nullptr);

    // The kind's dialog: 0 without one (a capture device).
    int EditKind(bool saveUnchangedDesktop);
    int EditDecoder();
    // saveUnchanged: a confirmed, unchanged choice is saved too (the plug-in
    // object does, the area unit gives -1 and writes nothing).
    int EditDesktop(bool saveUnchanged);
    int EditNetworkMedia();

private:
    using Change = std::function<void(HVideoResourceFileDetailData &)>;
    int Commit(const Change &change);

    HVideoResourceFile &record;
    std::mutex *recordLock;
};

} // namespace Lumo
