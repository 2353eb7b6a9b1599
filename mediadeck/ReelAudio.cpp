/*
 * Chooses the audio output: Qt's default device when there is one, else a silent output, so the
 * caller gets an object either way.
 */
#include "ReelAudio.h"

#include "ReelQtAudio.h"
#include "ReelSilentAudio.h"

#include <QAudioDeviceInfo>
#include <QCoreApplication>

namespace Reelcore {

std::unique_ptr<ReelAudio> ReelAudio::ForDefaultDevice(int volume)
{
    // Qt's audio plug-ins need the application object.
    const QAudioDeviceInfo device =
        QCoreApplication::instance() ? QAudioDeviceInfo::defaultOutputDevice() : QAudioDeviceInfo();
    // Also null when there is no application object yet.
    if (device.isNull())
        return std::make_unique<ReelSilentAudio>();
    return std::make_unique<ReelQtAudio>(device, volume);
}

} // namespace Reelcore
