/*
 * Decides whether a failed capture call is an expected condition or an error to report. Classify
 * first lets the device's removal reason override the call's code, then looks the result up in the
 * list the caller picked. A match returns quietly; anything else is logged and posted as a message
 * box.
 */
#include "CaptureFailure.h"

#include "HLogger.h"
#include "HMessageBox.h"

#include <QApplication>
#include <QMetaObject>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace CaptureFailure {

namespace {

// WAIT_ABANDONED is a positive wait result, so it is matched by value; a FAILED test would miss
// it.
const HRESULT kTransitionErrors[] = {DXGI_ERROR_DEVICE_REMOVED, DXGI_ERROR_ACCESS_LOST, WAIT_ABANDONED};
const HRESULT kDuplicationStartErrors[] = {DXGI_ERROR_DEVICE_REMOVED, E_ACCESSDENIED, DXGI_ERROR_UNSUPPORTED,
                                           DXGI_ERROR_SESSION_DISCONNECTED};
const HRESULT kFrameErrors[] = {DXGI_ERROR_DEVICE_REMOVED, DXGI_ERROR_ACCESS_LOST};
const HRESULT kOutputLookupErrors[] = {DXGI_ERROR_NOT_FOUND};

template<std::size_t N>
bool Contains(const HRESULT (&list)[N], HRESULT hr)
{
    return std::find(std::begin(list), std::end(list), hr) != std::end(list);
}

bool IsExpected(ExpectedList list, HRESULT hr)
{
    switch (list) {
    case ExpectedList::Transition:
        return Contains(kTransitionErrors, hr);
    case ExpectedList::DuplicationStart:
        return Contains(kDuplicationStartErrors, hr);
    case ExpectedList::Frame:
        return Contains(kFrameErrors, hr);
    case ExpectedList::OutputLookup:
        return Contains(kOutputLookupErrors, hr);
    case ExpectedList::None:
        break;
    }
    return false;
}

HRESULT TranslatedByDevice(ID3D11Device *device, HRESULT hr)
{
    if (!device)
        return hr;
    const HRESULT reason = device->GetDeviceRemovedReason();
    // Reset and out of memory are folded into removed, so the lists need only that one code.
    if (reason == DXGI_ERROR_DEVICE_REMOVED || reason == DXGI_ERROR_DEVICE_RESET || reason == E_OUTOFMEMORY)
        return DXGI_ERROR_DEVICE_REMOVED;
    // S_OK means the device is still working, so the call's own error stands.
    return reason == S_OK ? hr : reason;
}

void PostNotice(const QString &text)
{
    // A message box needs a QApplication; without one the error is only logged.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Queued to the application's thread, where widgets must be made, so a capture thread can
    // report without waiting. The text is captured by value because the caller returns first.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [text] {
            auto *box = new HMessageBox(nullptr, QStringLiteral("Error"), text, QStringLiteral("OK"), QString(),
                                        QString());
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setModal(false);
            box->show();
        },
        Qt::QueuedConnection);
}

} // namespace

std::string Text(const char *message, HRESULT hr)
{
    if (hr >= 0)
        return message;
    // The suffix needs at most 18 characters: 8 for " with 0x", 8 hex digits, the full stop and
    // the terminator.
    std::vector<char> buffer(std::strlen(message) + 26);
    const int written = std::snprintf(buffer.data(), buffer.size(), "%s with 0x%X.", message, unsigned(hr));
    if (written < 0 || std::size_t(written) >= buffer.size())
        return std::string();
    return buffer.data();
}

void Show(const std::string &text)
{
    if (text.empty())
        return;
    HLogger::Instance()->log(HLogLevel::Error, "Desktop capture: {}", text);
    PostNotice(QString::fromStdString(text));
}

// A success code is not filtered out and would be reported too, so call this only after a failure.
CaptureStatus Classify(ID3D11Device *device, const char *message, HRESULT hr, ExpectedList list)
{
    const HRESULT translated = TranslatedByDevice(device, hr);
    if (IsExpected(list, translated))
        return CaptureStatus::ExpectedError;
    Show(Text(message, translated));
    return CaptureStatus::UnexpectedError;
}

} // namespace CaptureFailure
