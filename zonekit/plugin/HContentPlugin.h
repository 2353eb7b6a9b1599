#pragma once

#include "IStagelinkPlugin.h"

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
    // A new record of the item with that sub-type (null when there is none), not saved.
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
    // Sets the kind's own fields of a new record for file, made by item; the shared
    // fields (identity, plug-in, own path and effect) are set already.
    virtual void DescribeFile(IHResourceFile &record, const QString &file, const IPluginRegisterInfoItem &item) = 0;

    // The fields a record takes from its source file: name, file, url (the path in
    // double quotes), modification time, size, and the size an image reader reports
    // from the content (-1 x -1 when it cannot tell). A missing file leaves an empty
    // time and size 0.
    static void DescribeSourceFile(IHResourceFile &record, const QString &file);
};

} // namespace Lumo
