#pragma once
// Input as a user gives it, through the X server (XTest): for the window tests that the app_x11
// test runs under Xvfb, where a synthetic Qt event would skip the path a real key or click takes.
#include <QPoint>
#include <initializer_list>

namespace lumatype::test {

// Presses the keys giving the symbols together, as a user does, and lets them go.
void x11Press(std::initializer_list<unsigned> keysyms);
// Moves the pointer to the screen position and clicks the left button.
void x11Click(QPoint global);

}  // namespace lumatype::test
