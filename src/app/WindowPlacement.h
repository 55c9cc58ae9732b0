#pragma once
// Where the main window goes on its first start (no stored position): a good share of the
// screen's free area, at least the design size where the screen has room for it, centred, and
// wholly on the screen whatever its scale factor.
#include <QRect>
#include <QSize>

namespace lumatype::app {

struct FirstStartPlacement {
    QRect geometry;     // the client area
    QSize minimumSize;  // the design size, or less on a screen too small for it
};

// `available`: the screen's free area in device-independent pixels.
FirstStartPlacement PlaceOnFirstStart(const QRect& available);

}  // namespace lumatype::app
