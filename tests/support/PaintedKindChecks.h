#pragma once

// Checks every painted content kind's plug-in (clocks, count, weather) goes
// through alike, on the built library loaded through a registry over a copy.
namespace PaintedKindChecks {

struct Kind {
    const char *library;     // the built plug-in
    const char *category;    // registered name and pluginType of new records
    const char *key;         // the one item's key
    const char *addText;     // the item's add-action text
    const char *folder;      // kind folder below "resource/"
    const char *typeIcon;    // what a tree row shows for an existing thumbnail
    const char *recordClass; // class name of its records
    const char *unitClass;   // class name of its area unit
    const char *okButton;    // the dialog's OK button
    const char *acceptedName; // the name a new record takes from its accepted dialog, which then has no name
                              // field and keeps an edited record's name; null: the one typed into "lineEditName"
    bool withPicture;        // whether a new record names a picture file
};

// Name, item, translated texts, module path and folders.
void ExpectRegistration(const Kind &kind);
// New records: unknown sub-type, at once for a source file, through the dialog otherwise.
void ExpectCreation(const Kind &kind);
// Save and load back, and EditIHResourceFile's outcomes.
void ExpectLoadAndEdit(const Kind &kind);
// The plain play-state row, the unit, the tree row and the card.
void ExpectViewsAndUnit(const Kind &kind);

} // namespace PaintedKindChecks

// The four checks as test cases of the fixture `suite` for `kind`.
#define PAINTED_KIND_TESTS(suite, kind)                                                                              \
    TEST_F(suite, Registration) { PaintedKindChecks::ExpectRegistration(kind); }                                     \
    TEST_F(suite, Creation) { PaintedKindChecks::ExpectCreation(kind); }                                             \
    TEST_F(suite, LoadAndEdit) { PaintedKindChecks::ExpectLoadAndEdit(kind); }                                       \
    TEST_F(suite, ViewsAndUnit) { PaintedKindChecks::ExpectViewsAndUnit(kind); }
