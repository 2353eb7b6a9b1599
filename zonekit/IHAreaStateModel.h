#pragma once

#include "HAtomicInt.h"
#include "ZonekitGlobal.h"

#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <windows.h>

#include <memory>

namespace Lumo {

// Whether an area's source can be shown, for its play-state row: a missing or
// unreadable file, a live source the player waits to open again, a capture
// device that is not attached, or a document without pages to show (damaged,
// or not converted yet).
enum class HSourceState : qint32 {
    Playable = 0,
    Missing = 1,
    Unreadable = 2,
    Waiting = 3,
    DeviceMissing = 4,
    NoPages = 5
};

// One area as the operator sees it: placement, play settings, crop, colour,
// selection and the progress of a playlist item. A plain value, copied freely
// between the unit, the area panels and the engine's signals.
struct ZONEKIT_EXPORT IHAreaStateModel {
    IHAreaStateModel() = default;
    IHAreaStateModel(const IHAreaStateModel &) = default;
    IHAreaStateModel &operator=(const IHAreaStateModel &) = default;
    // A unit may own an extended record through a pointer to this one.
    virtual ~IHAreaStateModel() = default;
    // A copy of the whole record, a kind's extension included; a kind with its
    // own record overrides it.
    virtual std::unique_ptr<IHAreaStateModel> Clone() const;

    // The groups of values that copying area properties carries: placement, size,
    // angle, crop and alpha; luminance, saturation, contrast, feather and reverse.
    void CopyBasicAttr(const IHAreaStateModel &from);
    void CopyColorAttr(const IHAreaStateModel &from);

    int GetReverseAlpha() const;
    void SetReverseAlpha(int value);

    bool renderSuppressed = false;
    qint32 areaId = 0;
    qint32 index = 0;
    qint32 offsetX = 0;
    qint32 offsetY = 0;
    qint32 width = 0;
    qint32 height = 0;
    float angle = 0.0f;
    bool geometryFrozen = false;
    RECT clip{0, 0, 0, 0};
    // Read by the texture threads while the GUI thread plays and pauses.
    HAtomicInt playState = 0;
    double position = 0.0;
    double duration = 0.0;
    qint32 playingTime = 0;
    qint32 playFinishMode = 0;
    qint32 playMode = 0;
    qint32 playTimesNum = 0;
    bool spareFlag = false; // carried with the record, read by no one
    bool playFinished = false;
    bool selected = false;
    bool currentSelected = false;
    bool locked = false;
    bool globalLocked = false;
    bool progressChanged = false;
    bool progressApplied = false;
    bool colorReverse = false;
    qint32 alpha = 0;
    qint32 luminance = 0;
    qint32 saturation = 0;
    qint32 contrast = 0;
    qint32 feather = 0;
    qint32 keepAspectRatio = 0;
    qint32 disableStretch = 0;
    qint32 alignment = 0;
    qint64 fadeTime = 0;
    qint64 spareTime = 0; // carried with the record, read by no one
    qint32 dazzle = 0;
    qint32 sourceWidth = 1920;
    qint32 sourceHeight = 1080;
    qint32 minOffsetX = 0;
    qint32 maxOffsetX = 65536;
    qint32 minOffsetY = 0;
    qint32 maxOffsetY = 65536;
    // The two display flags and a third carried one: the first tells a video
    // area's source kind (a file or the desktop), the second marks generated
    // content (text, clocks, counters).
    bool spareSwitches[3] = {true, false, false};
    QString name = QStringLiteral("");
    QString aliasName;
    QString thumbnail = QStringLiteral("unkown.png");
    qint32 resourceSubType = 0; // the resource's pluginSubType, where the kind sets it
    bool sizeLimited = false;
    qint32 maxWidth = 65536;
    qint32 maxHeight = 65536;
    bool pageSwitchEnabled = false;
    qint32 pageCommand = 0;
    bool showPageNum = false;
    qint32 pageCount = 1;
    bool pageNumEnabled = false;
    QString subItemId = QStringLiteral("");
    qint32 subItemStatus = 0;
    qint64 subItemProgress = -1;
    HSourceState sourceState = HSourceState::Playable;
};

} // namespace Lumo

// Signals carry state records by pointer; the type is registered under its
// qualified and its unqualified name, so connections by signature text and
// queued deliveries work with either spelling.
Q_DECLARE_METATYPE(Lumo::IHAreaStateModel *)
