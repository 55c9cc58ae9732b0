#pragma once
// What the spreadsheet writers take from a laid-out text item: its cell and its text.
#include "sheets/gtCstSpdEng.h"

#include <string>

namespace lumatype {

struct TgtCellPlace {
    int Row = 0;  // on the sheet (page row + the sheet row offset)
    int Column = 0;
};

// The item's cell: its layout row and column, or, for an item the layout never saw, the cell
// its position falls in.
TgtCellPlace CellPlaceOf(const TgtTextItem& item, double columnWidth, double rowHeight, int rowOffset);

// Refuses a row past the format's last one (a document too long for one worksheet).
void CheckSheetRow(int row, int maxRows, const std::string& format);

}  // namespace lumatype
