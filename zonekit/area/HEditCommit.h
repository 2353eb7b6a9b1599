#pragma once

#include "ZonekitGlobal.h"

#include <QString>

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
    // over as load(dialog, copy)). The copy shows the name its file holds now.
    // An accepted dialog's copy is the edit, committed by CommitFields with the
    // name EditedName gives; -1 for every other end.
    template <class Dialog, class Record, class Load>
    static int Run(Record *record, const Locked &locked, Load load)
    {
        if (!record)
            return 0;
        Record snapshot;
        locked([&snapshot, record] { snapshot = *record; });
        snapshot.name = NameInFile(snapshot);
        // Taken before the dialog runs: a dialog may edit the copy it was given.
        const QString shown = snapshot.name;
        Dialog dialog;
        dialog.setModal(true);
        load(dialog, &snapshot);
        const Record *edited = dialog.exec() == 1 ? dialog.GetResourceFile() : nullptr;
        if (!edited)
            return -1;
        return CommitFields<Record>(record, [edited, &shown](Record &target) {
            const QString name = EditedName(shown, edited->name, target.name);
            target = *edited;
            target.name = name;
        }, locked);
    }

    // The commit of an edit that sets some fields of a record, for every kind:
    // `write` puts the edit's own fields onto the record as its fileDes holds it
    // now (read from the record when the file cannot be), and that is saved;
    // `whenSaved`, if given, then runs (false: the file read before the edit is
    // saved back, nothing taken, -1); only then does the record take the same
    // fields (`write` again) and the name the file holds. The resource library
    // renames a resource in its file, not in the records that areas hold, so an
    // area's older copy of the name is never saved. All of it inside `locked`,
    // which so also keeps saves apart.
    // 1 when saved and taken; -1 otherwise, the record and its file unchanged.
    template <class Record>
    static int CommitFields(Record *record, const std::function<void(Record &)> &write, const Locked &locked,
                            const std::function<bool()> &whenSaved = {})
    {
        bool taken = false;
        locked([&] {
            Record current;
            if (!current.Load(record->fileDes))
                current = *record;
            current.SyncBaseData();
            const Record before = current;
            write(current);
            current.SyncBaseData();
            if (!SaveTo(current, record->fileDes))
                return;
            if (whenSaved && !whenSaved()) {
                // The file would hold fields that what depends on them lacks.
                SaveTo(before, record->fileDes);
                return;
            }
            write(*record);
            record->name = current.name;
            record->SyncBaseData();
            taken = true;
        });
        return taken ? 1 : -1;
    }

    // The name the record's file holds now; the record's own when the file cannot be read.
    static QString NameInFile(const IHResourceFile &record);

    // The name an edit saves when its dialog shows the name: the operator's,
    // when it differs from the one the dialog was given; otherwise the one the
    // file holds at the commit (a rename made meanwhile stays).
    static QString EditedName(const QString &shown, const QString &edited, const QString &onDisk)
    {
        return edited == shown ? onDisk : edited;
    }

private:
    // Saves the record to the path; a failure is logged.
    static bool SaveTo(const IHResourceFile &record, const QString &path);
};

} // namespace Lumo
