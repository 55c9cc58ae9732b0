#include "X11Input.h"

#include "app/HotKeyManager.h"

#include <QApplication>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace lumatype::test {
namespace {

xcb_connection_t* connection() { return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

xcb_window_t root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

}  // namespace

void x11Press(std::initializer_list<unsigned> keysyms)
{
    xcb_connection_t* c = connection();
    std::vector<unsigned> codes;
    for (unsigned sym : keysyms)
        codes.push_back(app::X11Keycode(sym));
    for (unsigned code : codes)
        xcb_test_fake_input(c, XCB_KEY_PRESS, uint8_t(code), XCB_CURRENT_TIME, root(c), 0, 0, 0);
    for (auto it = codes.rbegin(); it != codes.rend(); ++it)
        xcb_test_fake_input(c, XCB_KEY_RELEASE, uint8_t(*it), XCB_CURRENT_TIME, root(c), 0, 0, 0);
    xcb_flush(c);
}

void x11Click(QPoint global)
{
    xcb_connection_t* c = connection();
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root(c), int16_t(global.x()), int16_t(global.y()), 0);
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root(c), 0, 0, 0);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root(c), 0, 0, 0);
    xcb_flush(c);
}

}  // namespace lumatype::test
