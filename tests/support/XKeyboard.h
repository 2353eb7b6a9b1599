#pragma once

#include <QString>

#include <xcb/xcb.h>

// The keyboard as a user's: keys go in through the XTest extension, so that the
// server sends them to the window that has its input focus, like a user's.
class XKeyboard
{
public:
    XKeyboard();
    ~XKeyboard();
    XKeyboard(const XKeyboard &) = delete;
    XKeyboard &operator=(const XKeyboard &) = delete;

    // Presses and releases the key of each character (lower-case letters, digits
    // and spaces); false, and nothing typed, when one has no key on this keyboard.
    bool Type(const QString &text);
    // Presses and releases one key by its symbol (XK_Escape, XK_Return, a
    // lower-case letter), held with Control when asked; false, and nothing
    // pressed, when it has no key on this keyboard.
    bool Press(xcb_keysym_t symbol, bool withControl = false);

private:
    xcb_keycode_t KeyOf(xcb_keysym_t symbol) const;
    void Fake(uint8_t type, xcb_keycode_t key);

    xcb_connection_t *connection;
    xcb_window_t root;
};
