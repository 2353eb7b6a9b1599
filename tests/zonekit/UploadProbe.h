#pragma once

#include "TestPatience.h"
#include "area/IHD3DAreaUnitBase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QList>
#include <QWidget>
#include <QSize>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

// What the tests of generated-content units share: a unit that counts its
// uploads, a start with the engine's callbacks, and waiting for a condition
// while the GUI thread's events run.
namespace UploadProbe {

// Runs the GUI thread's events until `condition` holds; false when it does not
// within the test's patience.
template<typename Condition>
bool Eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TestPatience::EffectMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Starts the texture threads with callbacks, as the engine does, so that a
// Reload starts them again.
void StartAsTheEngineDoes(Lumo::IHD3DAreaUnitBase &unit);

// How many slots a signal reaches: QObject keeps the count protected, and a
// pointer to the member named through a subclass reaches it.
struct ReceiverCount : QObject {
    static int Of(const QObject *sender, const char *signal)
    {
        int (QObject::*receivers)(const char *) const = &ReceiverCount::receivers;
        return (sender->*receivers)(signal);
    }
};

// The generators of kind `Generator` alive now; each is a window of its own.
template<class Generator>
QList<Generator *> Generators()
{
    QList<Generator *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *generator = qobject_cast<Generator *>(widget))
            found.append(generator);
    }
    return found;
}

// Deletes the generators released units handed to deleteLater.
inline void DeleteReleasedGenerators()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A unit of kind `Unit` that counts the pictures it uploads and keeps the size of the last.
template<class Unit>
class Counted : public Unit {
public:
    using Unit::Unit;
    // Stops the texture thread while this override still exists.
    ~Counted() override { this->ExitUpdateTextrueThread(); }

    using Unit::AreaSizeChanged;
    using Unit::UpdateTextrueThreadRunning;

    bool CreateTextureAndUpdateData(int formatCode, int width, int height, void **planes, int *rowPitches,
                                    bool recreate) override
    {
        {
            std::lock_guard<std::mutex> guard(sizeMutex);
            lastSize = QSize(width, height);
        }
        ++uploads;
        return Unit::CreateTextureAndUpdateData(formatCode, width, height, planes, rowPitches, recreate);
    }

    QSize LastSize()
    {
        std::lock_guard<std::mutex> guard(sizeMutex);
        return lastSize;
    }

    std::atomic<int> uploads{0};

private:
    std::mutex sizeMutex;
    QSize lastSize;
};

} // namespace UploadProbe
