#include "app/LockKeys.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

namespace lumatype::app {

std::optional<LockKeyState> QueryLockKeys()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return std::nullopt;
    // The keyboard's LEDs (Caps, Num, Scroll in the first three bits on every common server) and
    // the lock modifiers (Lock, and Mod2 where Num Lock sits) of the pointer query.
    xcb_get_keyboard_control_reply_t* control = xcb_get_keyboard_control_reply(c, xcb_get_keyboard_control(c), nullptr);
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    xcb_query_pointer_reply_t* pointer
        = screens.rem ? xcb_query_pointer_reply(c, xcb_query_pointer(c, screens.data->root), nullptr) : nullptr;
    if (!control && !pointer)
        return std::nullopt;
    const uint32_t leds = control ? control->led_mask : 0;
    const uint16_t mods = pointer ? pointer->mask : 0;
    LockKeyState state;
    state.caps = (leds & 1u) || (mods & XCB_MOD_MASK_LOCK);
    state.num = (leds & 2u) || (mods & XCB_MOD_MASK_2);
    state.scroll = (leds & 4u) != 0;
    std::free(control);
    std::free(pointer);
    return state;
}

}  // namespace lumatype::app
