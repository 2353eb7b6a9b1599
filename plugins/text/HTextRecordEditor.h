#pragma once

namespace Lumo {
class HTextResourceFile;
}

// The text dialog run on a record, as the plug-in object and the text area unit
// run it. The dialog works on a copy. An edit's fields go onto the record as its
// file holds it then, which keeps a rename made in the resource library; the
// record takes them only once that is saved, and the new picture replaces the
// old one only then, so a failed save leaves both as they were.
class HTextRecordEditor
{
public:
    // Edits an existing record: 1 when the dialog was accepted and its fields
    // saved to the record's fileDes, then taken; -1 otherwise, the record
    // unchanged; 0 without a record.
    static int Edit(Lumo::HTextResourceFile *record);
    // Fills a new record in the dialog: true when accepted, the copy assigned.
    static bool Fill(Lumo::HTextResourceFile &record);
};
