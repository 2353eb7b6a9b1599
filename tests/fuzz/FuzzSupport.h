#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace Lumo {
class HQObjectBase;
}

// What every fuzz target shares: the process set-up the parsers need and the
// check that whatever was read survives its own writer.
namespace FuzzSupport {

// Once per process: per-user folders inside a temporary folder, and a
// QApplication on the offscreen platform.
void EnsureApplication();
// The input as bytes (no copy beyond Qt's own).
QByteArray Bytes(const uint8_t *data, size_t size);
// A path in the process's temporary folder, the same for the same name.
QString TempPath(const QString &name);
// Writes `bytes` to TempPath(name) and returns the path.
QString WriteFile(const QString &name, const QByteArray &bytes);
// Saves `loaded` to a file, loads it into `reloaded` and aborts, printing
// both, when either step fails or the two hold other keys or values as
// written (in whatever order).
void ExpectSavedAndReloadedEqual(const Lumo::HQObjectBase &loaded, Lumo::HQObjectBase &reloaded, const char *what);
// Serialises `read`, reads the text into `reread` and aborts, printing both,
// when the two hold other keys or values as written (in whatever order).
void ExpectReadAgainEqual(const Lumo::HQObjectBase &read, Lumo::HQObjectBase &reread, const char *what);
// Prints the message and aborts, which the fuzzer and the replay count as a failure.
[[noreturn]] void Fail(const char *what, const QString &detail);

// One class of a message family whose base carries the type code.
template <class Base>
struct MessageClass
{
    int code;
    const char *name;
    std::function<std::unique_ptr<Base>()> make;
};

template <class Base, class Class>
MessageClass<Base> Message(int code, const char *name)
{
    return MessageClass<Base>{code, name, [] { return std::make_unique<Class>(); }};
}

// Reads the bytes as a receiver does: the base for the code, then the class the
// code selects, which must read the same again from what it writes.
template <class Base, size_t N>
void ReadMessage(const QByteArray &bytes, const MessageClass<Base> (&classes)[N])
{
    const QString text = QString::fromUtf8(bytes);
    Base base;
    if (!base.FromJson(text))
        return;
    for (const MessageClass<Base> &c : classes) {
        if (c.code != base.type)
            continue;
        const std::unique_ptr<Base> read = c.make();
        if (!read->FromJson(text))
            return;
        const std::unique_ptr<Base> reread = c.make();
        ExpectReadAgainEqual(*read, *reread, c.name);
    }
}

} // namespace FuzzSupport

// The entry point every target defines (libFuzzer's name).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
