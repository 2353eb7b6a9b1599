/*
 * Sends synthetic key events to the X server over a connection of its own: a symbol is looked up
 * in the server's key mapping, and the key code found goes out as press and release events. Type
 * and Press resolve every key they need through KeyOf before the first call of Fake, so a missing
 * key leaves nothing half typed or held down.
 */
#include "XKeyboard.h"

#include <xcb/xtest.h>

#include <cstdlib>
#include <vector>

XKeyboard::XKeyboard()
    : connection(xcb_connect(nullptr, nullptr))
    , root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root)
{
}

XKeyboard::~XKeyboard()
{
    xcb_disconnect(connection);
}

// The key whose unshifted symbol it is; 0 when none.
xcb_keycode_t XKeyboard::KeyOf(xcb_keysym_t symbol) const
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const int first = setup->min_keycode;
    // Both ends count: key codes 8 to 255 give 248 keys, which still fits the uint8_t of the
    // request.
    const int count = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, xcb_keycode_t(first), uint8_t(count)), nullptr);
    if (!mapping)
        return 0;
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perKey = mapping->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    // The table is flat, with perKey symbols for each key and the unshifted one first: at 7 per
    // key, the third key starts at index 14. The lowest matching key code wins.
    for (int key = 0; key < count && !found; ++key)
        if (perKey > 0 && symbols[key * perKey] == symbol)
            found = xcb_keycode_t(first + key);
    free(mapping);
    return found;
}

void XKeyboard::Fake(uint8_t type, xcb_keycode_t key)
{
    xcb_test_fake_input(connection, type, key, XCB_CURRENT_TIME, root, 0, 0, 0);
    // The reply is waited for only to synchronise: it flushes the queued event, and as the server
    // handles a connection's requests in order, the event has been processed once it arrives.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

bool XKeyboard::Type(const QString &text)
{
    std::vector<xcb_keycode_t> keys;
    for (const QChar c : text) {
        // Latin-1 characters are their own key symbols.
        const xcb_keycode_t key = c.unicode() < 0x80 ? KeyOf(xcb_keysym_t(c.unicode())) : 0;
        if (!key)
            return false;
        keys.push_back(key);
    }
    for (const xcb_keycode_t key : keys) {
        Fake(XCB_KEY_PRESS, key);
        Fake(XCB_KEY_RELEASE, key);
    }
    return true;
}

bool XKeyboard::Press(xcb_keysym_t symbol, bool withControl)
{
    constexpr xcb_keysym_t ControlL = 0xffe3;
    const xcb_keycode_t key = KeyOf(symbol);
    const xcb_keycode_t control = withControl ? KeyOf(ControlL) : 0;
    if (!key || (withControl && !control))
        return false;
    if (control)
        Fake(XCB_KEY_PRESS, control);
    Fake(XCB_KEY_PRESS, key);
    Fake(XCB_KEY_RELEASE, key);
    if (control)
        Fake(XCB_KEY_RELEASE, control);
    return true;
}
