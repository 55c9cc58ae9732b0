#pragma once
// A page's background picture as the writers draw it: its pixels, and the places on the page
// that its display type names.
#include "engine/gtCstDocEng.h"
#include "engine/gtGraphic.h"
#include "platform/Bitmap.h"
#include "platform/Geometry.h"

#include <vector>

namespace lumatype {

// The picture's pixels (a metafile is played onto `background`); empty when it has none.
Bitmap BackgroundPicture(const TgtGraphic& graphic, lumatype::Color background);

// Top-left corners (page pixels) at which a background picture of gw × gh is drawn on a page of
// pw × ph: every tile for dtTile, else the one place the display type names.
std::vector<Point> BackgroundImagePositions(TgtBackgroundDisplayType type, int pw, int ph, int gw, int gh);

}  // namespace lumatype
