/*
 * Holds the system settings as plain public fields, each initialised to its default and published
 * as a Qt property of the same name, so generic code can read and write them by name while
 * ordinary code uses the fields directly. The properties have no NOTIFY signal, so a reader sees a
 * new value only when it looks again. The QVariant conversion and the metatype declaration at the
 * end let a settings object be carried in a variant.
 */
#pragma once

#include "HQObjectBase.h"

namespace Lumo {

// The system settings ("/configer/sysconfig.json"), shared by the main window,
// the engine and every area unit.
class CORELIB_EXPORT HSysConfigInfo : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(qint32 fadeEnabled MEMBER fadeEnabled)
    Q_PROPERTY(float fadeTime MEMBER fadeTime)
    Q_PROPERTY(bool noSyncWhileEditing MEMBER noSyncWhileEditing)
    Q_PROPERTY(bool muteWhenBlackScreen MEMBER muteWhenBlackScreen)
    Q_PROPERTY(bool uneditableWhenBlackScreen MEMBER uneditableWhenBlackScreen)
    Q_PROPERTY(bool autoStartup MEMBER autoStartup)
    Q_PROPERTY(bool autoOpenProject MEMBER autoOpenProject)
    Q_PROPERTY(bool promptForDeletion MEMBER promptForDeletion)
    Q_PROPERTY(bool editorGuide MEMBER editorGuide)
    Q_PROPERTY(bool autoUpdate MEMBER autoUpdate)
    Q_PROPERTY(bool hardwareDecoding MEMBER hardwareDecoding)
    Q_PROPERTY(qint32 antiAliasingIndex MEMBER antiAliasingIndex)
    Q_PROPERTY(bool mainWindowsEnabled MEMBER mainWindowsEnabled)
    Q_PROPERTY(bool splitScreenEnabled MEMBER splitScreenEnabled)
    Q_PROPERTY(bool frameRateUnset MEMBER frameRateUnset)
    Q_PROPERTY(quint32 frameRate MEMBER frameRate)
    Q_PROPERTY(bool inheritAreaAttribute MEMBER inheritAreaAttribute)
    Q_PROPERTY(qint32 maxScreenCount MEMBER maxScreenCount)
    Q_PROPERTY(bool deputyThreadsEnabled MEMBER deputyThreadsEnabled)
    Q_PROPERTY(qint32 autoSwitchMode MEMBER autoSwitchMode)
    Q_PROPERTY(qint32 savedVolume MEMBER savedVolume)
    Q_PROPERTY(bool savedMute MEMBER savedMute)
    Q_PROPERTY(qint32 displayMode MEMBER displayMode)
    Q_PROPERTY(bool screenOn MEMBER screenOn)
    Q_PROPERTY(qint32 playMode MEMBER playMode)
    Q_PROPERTY(bool showScreenName MEMBER showScreenName)

public:
    // The numbers are what displayMode holds as a plain qint32, so renumbering would change what
    // existing settings mean.
    enum DisplayMode : qint32 { CloneDisplays = 0, ExtendDisplays = 1 };
    enum PlayMode : qint32 { RepeatOnce = 0, RepeatAll = 1, ShufflePlay = 2 };

    HSysConfigInfo();

    // Free run: frames are not paced at `frameRate` (the frame-rate option is off).
    bool FreeRun() const { return frameRateUnset; }
    operator QVariant() const override;

    // An integer rather than a bool, so the property carries 1 or 0, not true or false.
    qint32 fadeEnabled = 1;           // 1 on, 0 off
    float fadeTime = 0.5f;            // seconds
    bool noSyncWhileEditing = false;
    bool muteWhenBlackScreen = false;
    bool uneditableWhenBlackScreen = false;
    bool autoStartup = false;
    bool autoOpenProject = false;
    bool promptForDeletion = true;
    bool editorGuide = false;
    bool autoUpdate = false;
    bool hardwareDecoding = false;
    qint32 antiAliasingIndex = 0;
    bool mainWindowsEnabled = true;
    bool splitScreenEnabled = true;
    bool frameRateUnset = false;
    // Counts only while frameRateUnset is false; 20 gives 1000 / 20 = 50 ms per frame.
    quint32 frameRate = 20;           // frames per second
    bool inheritAreaAttribute = false;
    qint32 maxScreenCount = 8;
    bool deputyThreadsEnabled = true; // deputy outputs render on threads of their own
    qint32 autoSwitchMode = 0;        // automatic program switching: 0 off, 1 or 2 on
    // Under that reading 100 stays 100, 101 becomes 0 and 150 becomes 49.
    qint32 savedVolume = 50;          // 0 to 100; callers read it as unsigned modulo 101
    bool savedMute = false;
    qint32 displayMode = CloneDisplays;
    bool screenOn = true;
    qint32 playMode = RepeatAll;
    bool showScreenName = true;
};

} // namespace Lumo

// Stands outside the namespace, as Qt requires, with the full type name; QVariant::fromValue needs
// it.
Q_DECLARE_METATYPE(Lumo::HSysConfigInfo)
