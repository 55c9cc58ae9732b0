#pragma once
// The state of the keyboard's lock keys (Caps Lock, Num Lock, Scroll Lock) for the status bar.
// On an X11 display it is read from the server; elsewhere the window keeps track of the lock
// keys pressed while it runs, starting from all off.
#include <optional>

namespace lumatype::app {

struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
    friend bool operator==(const LockKeyState&, const LockKeyState&) = default;
};

// The state as the display server reports it; nothing without an X11 display.
std::optional<LockKeyState> QueryLockKeys();

}  // namespace lumatype::app
