/*
 * Converts input between the browser layer's form and Qt's, in both directions and without any
 * state. The event builders take positions as they are and translate modifier flags, buttons and
 * key codes with the helpers above them. Key codes that are equal in both systems pass straight
 * through; the rest are looked up in one table, which serves both directions. What has no
 * counterpart becomes a neutral value such as no button or an unknown key.
 */
#include "WebViewEvents.h"

namespace WebViewEvents {

namespace {

// One pair of the table. Lookups take the first match, so order matters where a Windows code
// appears twice: 0x09 gives Key_Tab, not Key_Backtab, and 0x0D gives Key_Return, not Key_Enter.
struct KeyCode {
    int qtKey;
    int windowsKeyCode;
};

// The keys whose codes differ; letters, digits and the space bar have the
// same code in both.
const KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Backtab, 0x09},  {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},     {Qt::Key_Shift, 0x10},    {Qt::Key_Control, 0x11},  {Qt::Key_Alt, 0x12},
    {Qt::Key_Escape, 0x1B},    {Qt::Key_PageUp, 0x21},   {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},     {Qt::Key_Up, 0x26},       {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},      {Qt::Key_Insert, 0x2D},   {Qt::Key_Delete, 0x2E},   {Qt::Key_F1, 0x70},
    {Qt::Key_F2, 0x71},        {Qt::Key_F3, 0x72},       {Qt::Key_F4, 0x73},       {Qt::Key_F5, 0x74},
    {Qt::Key_F6, 0x75},        {Qt::Key_F7, 0x76},       {Qt::Key_F8, 0x77},       {Qt::Key_F9, 0x78},
    {Qt::Key_F10, 0x79},       {Qt::Key_F11, 0x7A},      {Qt::Key_F12, 0x7B},
};

// Letters count by their capitals only: 0x41 is the A key in both systems, while 0x61 is outside
// the ranges.
bool IsSameInBoth(int key)
{
    return key == Qt::Key_Space || (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
}

Qt::MouseButton ButtonOf(cef_mouse_button_type_t type)
{
    switch (type) {
    case MBT_LEFT: return Qt::LeftButton;
    case MBT_MIDDLE: return Qt::MiddleButton;
    case MBT_RIGHT: return Qt::RightButton;
    }
    // Reached only by a value outside the enumeration.
    return Qt::NoButton;
}

// Codes neither shared nor in the table give Key_unknown, so the key event is still built and can
// carry its text.
int QtKeyOf(int windowsKeyCode)
{
    if (IsSameInBoth(windowsKeyCode))
        return windowsKeyCode;
    for (const KeyCode &code : kKeyCodes)
        if (code.windowsKeyCode == windowsKeyCode)
            return code.qtKey;
    return Qt::Key_unknown;
}

} // namespace

Qt::MouseButtons ButtonsOf(std::uint32_t modifiers)
{
    Qt::MouseButtons buttons;
    buttons.setFlag(Qt::LeftButton, modifiers & EVENTFLAG_LEFT_MOUSE_BUTTON);
    buttons.setFlag(Qt::MiddleButton, modifiers & EVENTFLAG_MIDDLE_MOUSE_BUTTON);
    buttons.setFlag(Qt::RightButton, modifiers & EVENTFLAG_RIGHT_MOUSE_BUTTON);
    return buttons;
}

Qt::KeyboardModifiers KeyboardModifiersOf(std::uint32_t modifiers)
{
    Qt::KeyboardModifiers keys;
    keys.setFlag(Qt::ShiftModifier, modifiers & EVENTFLAG_SHIFT_DOWN);
    keys.setFlag(Qt::ControlModifier, modifiers & EVENTFLAG_CONTROL_DOWN);
    keys.setFlag(Qt::AltModifier, modifiers & EVENTFLAG_ALT_DOWN);
    keys.setFlag(Qt::KeypadModifier, modifiers & EVENTFLAG_IS_KEY_PAD);
    return keys;
}

// The inverse of ButtonsOf and KeyboardModifiersOf together; buttons and modifiers other than
// these six are lost.
std::uint32_t FlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    std::uint32_t flags = EVENTFLAG_NONE;
    if (buttons & Qt::LeftButton)
        flags |= EVENTFLAG_LEFT_MOUSE_BUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= EVENTFLAG_MIDDLE_MOUSE_BUTTON;
    if (buttons & Qt::RightButton)
        flags |= EVENTFLAG_RIGHT_MOUSE_BUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= EVENTFLAG_SHIFT_DOWN;
    if (modifiers & Qt::ControlModifier)
        flags |= EVENTFLAG_CONTROL_DOWN;
    if (modifiers & Qt::AltModifier)
        flags |= EVENTFLAG_ALT_DOWN;
    if (modifiers & Qt::KeypadModifier)
        flags |= EVENTFLAG_IS_KEY_PAD;
    return flags;
}

QMouseEvent MouseClick(const CefMouseEvent &event, cef_mouse_button_type_t type, bool mouseUp, int clickCount)
{
    const Qt::MouseButton button = ButtonOf(type);
    Qt::MouseButtons buttons = ButtonsOf(event.modifiers);
    // Qt expects the buttons held after the event. A left press therefore includes the left button
    // even if the flags lack it, and a left release excludes it even if they still have it.
    buttons.setFlag(button, !mouseUp);
    const QPointF position(event.x, event.y);
    // Only a count of exactly 2 makes a double click; a third click is a plain press again. A
    // release ignores the count.
    const QEvent::Type kind = mouseUp ? QEvent::MouseButtonRelease
                                      : (clickCount == 2 ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress);
    return QMouseEvent(kind, position, position, position, button, buttons, KeyboardModifiersOf(event.modifiers));
}

QMouseEvent MouseMove(const CefMouseEvent &event)
{
    const QPointF position(event.x, event.y);
    // A move is caused by no button; those held go in the button set, which is what makes it a
    // drag.
    return QMouseEvent(QEvent::MouseMove, position, position, position, Qt::NoButton, ButtonsOf(event.modifiers),
                       KeyboardModifiersOf(event.modifiers));
}

QWheelEvent Wheel(const CefMouseEvent &event, int deltaX, int deltaY)
{
    const QPointF position(event.x, event.y);
    // The deltas go in as the angle delta, where 120 is one notch of a common wheel. The pixel
    // delta stays empty, and there is no scroll phase.
    return QWheelEvent(position, position, QPoint(), QPoint(deltaX, deltaY), ButtonsOf(event.modifiers),
                       KeyboardModifiersOf(event.modifiers), Qt::NoScrollPhase, false);
}

QKeyEvent Key(const CefKeyEvent &event)
{
    // All types but KEYEVENT_KEYUP count as presses, the character event included. A key down with
    // code 0x41 and character 'a' becomes a press of Key_A with the text "a".
    const QEvent::Type kind = event.type == KEYEVENT_KEYUP ? QEvent::KeyRelease : QEvent::KeyPress;
    // A raw key down types nothing; a key down, its release and a character carry the text.
    const bool typing = event.type != KEYEVENT_RAWKEYDOWN && event.character;
    const QString text = typing ? QString(QChar(event.character)) : QString();
    return QKeyEvent(kind, QtKeyOf(event.windows_key_code), KeyboardModifiersOf(event.modifiers), text);
}

// Key_Return and Key_Enter both give 0x0D, so a round trip through QtKeyOf turns Enter into
// Return.
int WindowsKeyCodeOf(int qtKey)
{
    if (IsSameInBoth(qtKey))
        return qtKey;
    for (const KeyCode &code : kKeyCodes)
        if (code.qtKey == qtKey)
            return code.windowsKeyCode;
    return 0;
}

} // namespace WebViewEvents
