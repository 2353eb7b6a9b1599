#pragma once

namespace Lumo {
class HTextResourceFile;
}

// The text dialog run on a record, as the plug-in object and the text area unit
// run it. The dialog works on a copy; the record takes the copy only when the
// dialog was accepted (and, for an edit, the copy was saved). The new picture
// replaces the old one only then, so a failed save leaves both as they were.
class HTextRecordEditor
{
public:
    // Edits an existing record: 1 when the dialog was accepted and its copy saved
    // to the copy's fileDes, then assigned; -1 otherwise, the record unchanged;
    // 0 without a record.
    static int Edit(Lumo::HTextResourceFile *record);
    // Fills a new record in the dialog: true when accepted, the copy assigned.
    static bool Fill(Lumo::HTextResourceFile &record);
};
