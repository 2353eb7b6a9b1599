#pragma once

#include "IStagelinkPlugin.h"
#include "area/HEditCommit.h"

#include <QList>

struct IPluginRegisterInfoItem;

namespace Lumo {

// What every content plug-in object shares. A kind's GenericPlugin hands its
// category, register table and kind folder to the constructor and supplies its
// record class, its own fields of a new record and its area unit; the register
// texts, the record operations and the play-state row are made here.
class ZONEKIT_EXPORT HContentPlugin : public IStagelinkPlugin
{
public:
    // One register item. The three texts are translation sources of the context
    // "GenericPlugin" (mark them with QT_TRANSLATE_NOOP).
    struct ItemRow {
        const char *key;
        const char *addText;
        const char *displayName;
        const char *icon0;
        const char *icon1;
        bool localFile;
        const char *fileFilter;
        const char *filterText;
        int subType;
    };

    // The register info with its texts in the current language.
    IPluginRegisterInfo *GetIPluginRegisterInfo() override;
    IHAreaPlayState *CreateIHAreaPlayState(QWidget *parent) override;
    // A new record of the item with that sub-type (null when there is none), not
    // saved. Without a source file a kind with a settings dialog fills it there
    // first; null when the dialog was not accepted.
    IHResourceFile *CreateIHResourceFile(HSysConfigInfo *config, QList<HResourceTagInfo *> *tags,
                                         const QString &file, int subType) override;
    // The record read from path with this plug-in as its pluginPath; null when it cannot be read.
    QSharedPointer<IHResourceFile> LoadIHResourceFile(const QString &path) override;
    // Until a kind has its setting dialog and its views: no dialog is shown (0) and
    // no view is made.
    int EditIHResourceFile(HSysConfigInfo *config, IHResourceFile *resource, QList<HResourceTagInfo *> *tags,
                           int mode) override;
    IHTreeListResourceView *CreateIHTreeListResourceView(QWidget *parent) override;
    IHResourceView *CreateIHResourceView(QWidget *parent) override;

protected:
    // anchor: any function of the plug-in library, which the module path names.
    HContentPlugin(const QString &category, const QList<ItemRow> &rows, const QString &kindFolder,
                   void (*anchor)(), QObject *parent);

    // A record of the kind with a new id and the defaults.
    virtual IHResourceFile *NewRecord() const = 0;
    // A new record of the item with that sub-type (null when there is none) with
    // the shared fields and the kind's own ones for file, not yet through a dialog.
    IHResourceFile *NewDescribedRecord(const QString &file, int subType);
    // Sets the kind's own fields of a new record for file, made by item; the shared
    // fields (identity, plug-in, own path and effect) are set already.
    virtual void DescribeFile(IHResourceFile &record, const QString &file, const IPluginRegisterInfoItem &item) = 0;

    // The fields a record takes from its source file: name, file, url (the path in
    // double quotes), modification time, size, and the size an image reader reports
    // from the content (-1 x -1 when it cannot tell). A missing file leaves an empty
    // time and size 0.
    static void DescribeSourceFile(IHResourceFile &record, const QString &file);

    // The fields a new record of a painted kind (clocks, count, weather) takes:
    // its name, its picture file (may be empty), url (the file in double quotes),
    // type thumbnail, and a screen that is cleared between pictures.
    template <class Record>
    static void DescribePainted(Record &record, const QString &name, const QString &file, const QString &thumbnail)
    {
        record.name = name;
        record.data.file = file;
        record.data.url = '"' + file + '"';
        record.data.thumbnail = thumbnail;
        record.data.noClearScreen = false;
    }

    // Fills a new record made without a source file in the kind's settings
    // dialog: false when it was not accepted. Kinds without a dialog keep it (true).
    virtual bool FillInDialog(IHResourceFile &record);

    // The kind's settings dialog, modal, on a record of the kind (Record), loaded
    // by load(dialog, record); the dialog offers its edited copy through
    // GetResourceFile. For EditIHResourceFile: 0 without a record of the kind; 1
    // once the accepted copy is saved to its own fileDes and assigned; -1 otherwise.
    template <class Dialog, class Record, class Load>
    static int EditInDialog(IHResourceFile *record, Load load)
    {
        return HEditCommit::Run<Dialog>(dynamic_cast<Record *>(record), HEditCommit::OnCallerThread, load);
    }
    // For FillInDialog: the accepted copy replaces the new record, unsaved.
    template <class Dialog, class Record, class Load>
    static bool FillInDialogOf(IHResourceFile &record, Load load)
    {
        auto &typed = static_cast<Record &>(record);
        Dialog dialog;
        dialog.setModal(true);
        load(dialog, &typed);
        if (dialog.exec() != 1)
            return false;
        if (const Record *copy = dialog.GetResourceFile())
            typed = *copy;
        return true;
    }
};

} // namespace Lumo
