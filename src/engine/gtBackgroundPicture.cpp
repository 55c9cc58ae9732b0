#include "engine/gtBackgroundPicture.h"

#include "engine/gtPageRecording.h"

namespace lumatype {

Bitmap BackgroundPicture(const TgtGraphic& g, lumatype::Color background)
{
    if (g.Image && !g.Image->isEmpty())
        return *g.Image;
    if (g.Kind == TgtGraphicKind::gkMetafile && g.Width > 0 && g.Height > 0)
        return TgtPageRecording::RenderToBitmap(g.Bytes, g.Width, g.Height, background);
    return {};
}

std::vector<Point> BackgroundImagePositions(TgtBackgroundDisplayType type, int pw, int ph, int gw, int gh)
{
    using enum TgtBackgroundDisplayType;
    std::vector<Point> at;
    if (gw <= 0 || gh <= 0)
        return at;
    if (type == dtTile) {
        for (int y = 0; y < ph; y += gh)
            for (int x = 0; x < pw; x += gw)
                at.push_back({ x, y });
        return at;
    }
    int x = 0, y = 0;
    switch (type) {
    case dtTopCenter:
    case dtCenter:
    case dtBottomCenter:
        x = (pw - gw) / 2;
        break;
    case dtTopRight:
    case dtCenterRight:
    case dtBottomRight:
        x = pw - gw;
        break;
    default:
        break;
    }
    switch (type) {
    case dtCenterLeft:
    case dtCenter:
    case dtCenterRight:
        y = (ph - gh) / 2;
        break;
    case dtBottomLeft:
    case dtBottomCenter:
    case dtBottomRight:
        y = ph - gh;
        break;
    default:
        break;
    }
    at.push_back({ x, y });
    return at;
}

}  // namespace lumatype
