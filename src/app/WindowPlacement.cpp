#include "app/WindowPlacement.h"

#include <algorithm>

namespace lumatype::app {
namespace {

const QSize kDesignSize(774, 581);
// The frame and title bar the window manager adds around the client area.
const QSize kFrameAllowance(16, 48);

}  // namespace

FirstStartPlacement PlaceOnFirstStart(const QRect& available)
{
    const QSize room = (available.size() - kFrameAllowance).expandedTo(QSize(1, 1));
    FirstStartPlacement placement;
    placement.minimumSize = kDesignSize.boundedTo(room);
    QSize size = (available.size() * 3 / 4).expandedTo(kDesignSize).boundedTo(room);
    QRect g(QPoint(0, 0), size);
    g.moveCenter(available.center());
    // The title bar stays on the screen.
    g.moveTopLeft(QPoint(std::max(g.left(), available.left() + kFrameAllowance.width() / 2),
        std::max(g.top(), available.top() + kFrameAllowance.height() - kFrameAllowance.width() / 2)));
    placement.geometry = g;
    return placement;
}

}  // namespace lumatype::app
