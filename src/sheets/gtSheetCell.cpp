#include "sheets/gtSheetCell.h"

#include "platform/Error.h"

#include <algorithm>
#include <cmath>

namespace lumatype {

TgtCellPlace CellPlaceOf(const TgtTextItem& item, double columnWidth, double rowHeight, int rowOffset)
{
    TgtCellPlace place;
    if (auto* fm = dynamic_cast<const TgtFmTextItem*>(&item)) {
        place.Row = std::max(0, fm->Row);
        place.Column = std::max(0, fm->Column);
    } else {
        place.Row = static_cast<int>(std::nearbyint(std::max(0.0, item.Y) / rowHeight));
        place.Column = static_cast<int>(std::nearbyint(std::max(0.0, item.X) / columnWidth));
    }
    place.Row += rowOffset;
    return place;
}

void CheckSheetRow(int row, int maxRows, const std::string& format)
{
    if (row >= maxRows)
        throw Error(
            "The document needs more than the " + std::to_string(maxRows) + " rows of a " + format + " worksheet");
}

}  // namespace lumatype
