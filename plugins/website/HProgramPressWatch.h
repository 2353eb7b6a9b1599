#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

namespace Lumo {

// Sees the operator press a mouse button or a key on one of the program's
// windows while a modal window blocks them: Qt drops such a press without a
// word, and an operator who clicks the main window or types there during an
// edit in another program's window would see nothing happen. Watches the X server's events from its
// construction to its end; nothing off X. The press it sees goes no further.
class HProgramPressWatch : public QAbstractNativeEventFilter
{
public:
    using Pressed = std::function<void()>;

    explicit HProgramPressWatch(Pressed pressed);
    ~HProgramPressWatch() override;
    HProgramPressWatch(const HProgramPressWatch &) = delete;
    HProgramPressWatch &operator=(const HProgramPressWatch &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

private:
    Pressed m_pressed;
    // The X server's number of the input extension, whose events carry the
    // presses where Qt asked for them that way; 0 without it.
    unsigned char m_inputExtension;
};

} // namespace Lumo
