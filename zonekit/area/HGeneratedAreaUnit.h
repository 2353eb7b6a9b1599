#pragma once

#include "HGeneratedContent.h"
#include "HPictureHandOff.h"
#include "IHD3DAreaUnit.h"

#include <QMetaObject>
#include <QPixmap>

#include <functional>

namespace Lumo {

// What the areas of a generated kind (count, weather) share: one generator of
// the kind, made on the first start and kept for the unit's life, whose
// pictures come back to the unit's own (GUI) thread through exactly one queued
// connection however often the unit starts, and which the texture thread
// uploads, the newest first and each once. The kind's unit says only how it
// binds the generator to the record (Initializing) and what else drives it,
// and ends the texture threads in its own destructor, before its part of the
// unit goes.
//
// A Generator is a QObject living on the GUI thread with the signal
// UpdateImageDataSingal(const QPixmap &) and Release(), after which it no
// longer touches the record.
//
// Threads: the GUI thread makes the unit and the generator, starts the unit and
// receives the pictures; the texture thread only uploads. The unit may be
// destroyed on another thread: the generator is then released on the GUI
// thread before the record goes.
template<class Generator>
class HGeneratedAreaUnit : public IHD3DAreaUnit {
public:
    HGeneratedAreaUnit(int areaId, const char *lmprPath, IHResourceFile *record)
        : IHD3DAreaUnit(areaId, lmprPath, record)
    {
        HGeneratedContent::MarkState(GetState());
    }

    // Stops the texture thread (already ended by the kind's unit), releases the
    // generator and hands it to deleteLater.
    ~HGeneratedAreaUnit() override
    {
        ExitUpdateTextrueThread();
        Generator *released = generator;
        HGeneratedContent::ReleaseGenerator(released, this, [released] { released->Release(); });
    }

    bool SingleResource() override { return true; }

protected:
    // The generator, made on the first call, with its one queued connection to this unit.
    Generator *ConnectedGenerator()
    {
        if (!generator)
            generator = new Generator(nullptr);
        QObject::disconnect(connection);
        connection = QObject::connect(
            generator, &Generator::UpdateImageDataSingal, this,
            [this](const QPixmap &pixmap) { pictures.Offer(pixmap.toImage()); }, Qt::QueuedConnection);
        return generator;
    }

    void UpdateTextrueThreadRunning() override
    {
        if (!generator)
            return;
        pictures.Serve([this] { return UpdateSubTextureThreadState(); },
                       [this](const QImage &picture) { UpdateTexture(picture); });
    }

    // No more pictures arrive; the texture thread wakes and ends. The generator goes on.
    void UpdateTextrueThreadClosing() override
    {
        QObject::disconnect(connection);
        pictures.WakeAll();
    }

    // Runs `work` under the unit's lock, between two uploads.
    void Locked(const std::function<void()> &work) { pictures.Locked(work); }

    Generator *generator = nullptr;

private:
    QMetaObject::Connection connection;
    HPictureHandOff pictures;
};

} // namespace Lumo
