/*
 * Maps GDI stock-object numbers to the pen or brush values they stand for. Each function fills its
 * output and returns true only for indices of its own kind; any other index leaves the output
 * untouched and returns false.
 */
#include "DrawingTools.h"

namespace lumatype {

bool StockPen(int index, Pen& pen)
{
    switch (index) {
    case WHITE_PEN:
        pen = Pen { PS_SOLID, 0, clWhite };
        return true;
    case BLACK_PEN:
    // DC_PEN gets the same fixed black pen as BLACK_PEN, and below DC_BRUSH gets the same white
    // brush as WHITE_BRUSH.
    case DC_PEN:
        pen = Pen { PS_SOLID, 0, clBlack };
        return true;
    case NULL_PEN:
        pen = Pen { PS_NULL, 0, clBlack };
        return true;
    default:
        return false;
    }
}

bool StockBrush(int index, Brush& brush)
{
    switch (index) {
    case WHITE_BRUSH:
    case DC_BRUSH:
        brush = Brush::solid(clWhite);
        return true;
    case LTGRAY_BRUSH:
        brush = Brush::solid(0xC0C0C0);
        return true;
    case GRAY_BRUSH:
        brush = Brush::solid(0x808080);
        return true;
    case DKGRAY_BRUSH:
        brush = Brush::solid(0x404040);
        return true;
    case BLACK_BRUSH:
        brush = Brush::solid(clBlack);
        return true;
    case NULL_BRUSH:
        brush = Brush::clear();
        return true;
    default:
        return false;
    }
}

}  // namespace lumatype
