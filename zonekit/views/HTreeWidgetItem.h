/*
 * Extends a tree item with a set of plain values that travel with it. The accessors read and write
 * one struct without range checks and without telling the view, so a change made here repaints
 * nothing by itself. Copying an item copies the same struct, so a row created from another starts
 * with everything the first one carried.
 */
#pragma once

#include "ZonekitGlobal.h"

#include <QString>
#include <QTreeWidgetItem>
#include <QVariant>

namespace Lumo {

// A row of a resource tree. Folder rows keep the folder's RandNum text as user
// data, resource rows a QSharedPointer<IHResourceFile> that the owner's row
// factory stores. The playlist values serve the playlist editor's entry list.
class ZONEKIT_EXPORT HTreeWidgetItem : public QTreeWidgetItem
{
public:
    // With a parent, the row is appended as its last child and is owned by it; with null it stays
    // detached, and the caller owns it until it is inserted.
    explicit HTreeWidgetItem(QTreeWidgetItem *parent = nullptr);
    // Texts, icons and flags come along with the values, but not the children or the place in a
    // tree. A shared pointer in the user data is shared, not cloned.
    HTreeWidgetItem(const HTreeWidgetItem &other);
    // m_values is moved from, so do not rely on the source's user data or strings afterwards.
    HTreeWidgetItem(HTreeWidgetItem &&other);
    HTreeWidgetItem &operator=(const HTreeWidgetItem &other);
    HTreeWidgetItem &operator=(HTreeWidgetItem &&other);
    ~HTreeWidgetItem() override;

    QVariant userData() const { return m_values.userData; }
    void setUserData(const QVariant &data) { m_values.userData = data; }
    // The image the row's icon and drag preview show.
    QString thumbnail() const { return m_values.thumbnail; }
    // Stores the path only; the row's icon is not touched.
    void setThumbnail(const QString &path) { m_values.thumbnail = path; }

    QString Id() const { return m_values.id; }
    void setId(const QString &id) { m_values.id = id; }
    int duration() const { return m_values.duration; }
    void setDuration(int ms) { m_values.duration = ms; }
    int opacity() const { return m_values.opacity; }
    void setOpacity(int percent) { m_values.opacity = percent; }
    bool keepRatio() const { return m_values.keepRatio; }
    void setKeepRatio(bool keep) { m_values.keepRatio = keep; }
    qint64 playDuration() const { return m_values.playDuration; }
    void setPlayDuration(qint64 ms) { m_values.playDuration = ms; }
    int playMode() const { return m_values.playMode; }
    void setPlayMode(int mode) { m_values.playMode = mode; }
    int playTimes() const { return m_values.playTimes; }
    void setPlayTimes(int times) { m_values.playTimes = times; }
    bool getIsVideo() const { return m_values.isVideo; }
    void setIsVideo(bool video) { m_values.isVideo = video; }
    int getFadeInEffect() const { return m_values.fadeInEffect; }
    void setFadeInEffect(int effect) { m_values.fadeInEffect = effect; }
    int getFadeInTime() const { return m_values.fadeInTime; }
    void setFadeInTime(int time) { m_values.fadeInTime = time; }
    int getFadeOutEffect() const { return m_values.fadeOutEffect; }
    void setFadeOutEffect(int effect) { m_values.fadeOutEffect = effect; }
    int getFadeOutTime() const { return m_values.fadeOutTime; }
    void setFadeOutTime(int time) { m_values.fadeOutTime = time; }

private:
    // Every value an item adds, copied as one.
    struct Values {
        QVariant userData;
        QString thumbnail;
        QString id;
        int duration = 0;
        // A new row stays at 0 percent until setOpacity is called.
        int opacity = 0;
        bool keepRatio = false;
        // 64 bits wide, while the int in duration ends a little under 25 days of milliseconds.
        qint64 playDuration = 0;
        int playMode = 0;
        int playTimes = 0;
        bool isVideo = false;
        int fadeInEffect = 0;
        int fadeInTime = 0;
        int fadeOutEffect = 0;
        int fadeOutTime = 0;
    };
    Values m_values;
};

} // namespace Lumo
