#pragma once

#include "ZonekitGlobal.h"

#include <functional>

namespace Lumo {

class IHResourceFile;

// The last step of a unit's Edit, once its settings dialog has ended: the
// accepted copy is saved to its own fileDes first and becomes the unit's record
// only then, inside the unit's lock, so a failed save leaves the record (and a
// picture being painted from it) untouched.
class ZONEKIT_EXPORT HEditCommit {
public:
    // Runs `work` while holding the unit's lock.
    using Locked = std::function<void(const std::function<void()> &work)>;

    // For records only the calling thread touches: runs `work` at once.
    static void OnCallerThread(const std::function<void()> &work) { work(); }

    // 1 when `dialogResult` is 1 and `copy` was saved to its fileDes and then
    // handed to `assign` inside `locked`; -1 in every other case, nothing assigned.
    static int Commit(int dialogResult, const IHResourceFile *copy, const std::function<void()> &assign,
                      const Locked &locked);

    // The same with the record assignment of the kind.
    template <class Record>
    static int Commit(int dialogResult, const Record *copy, Record *record, const Locked &locked)
    {
        return Commit(dialogResult, copy, [copy, record] { *record = *copy; }, locked);
    }

    // A unit's whole Edit: 0 without a record; otherwise the dialog runs
    // modally on a copy of the record taken inside `locked` (`load` hands it
    // over as load(dialog, copy)), and Commit decides. The copy carries the
    // name its file holds now: the resource library renames a resource in its
    // file, not in the records that areas hold, and the dialog's copy is saved whole.
    template <class Dialog, class Record, class Load>
    static int Run(Record *record, const Locked &locked, Load load)
    {
        if (!record)
            return 0;
        Record snapshot;
        locked([&snapshot, record] { snapshot = *record; });
        Record onDisk;
        if (onDisk.Load(snapshot.fileDes))
            snapshot.name = onDisk.name;
        Dialog dialog;
        dialog.setModal(true);
        load(dialog, &snapshot);
        const int result = dialog.exec();
        return Commit(result, dialog.GetResourceFile(), record, locked);
    }
};

} // namespace Lumo
