#pragma once
// The colour palette of a spreadsheet file: either the colours in order of first use or the
// fixed 56-colour table, limited to what the file format can address.
#include "platform/Color.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace lumatype {

// The fixed palette, as colour values ($00BBGGRR), by index.
const std::vector<Color>& FixedSheetPalette();

class TgtSheetPalette {
public:
    // What a colour gets once the palette is full: the nearest entry, or entry 0.
    enum class Overflow { Nearest, FirstEntry };

    TgtSheetPalette(std::size_t capacity, Overflow overflow)
        : capacity_(capacity)
        , overflow_(overflow)
    {
    }

    // Starts empty, or with the fixed table.
    void Reset(bool useFixedTable);
    // The colour's index (system colours resolved): existing, appended when there is room,
    // otherwise by the overflow rule.
    int IndexOf(Color color);
    // The index of a colour already in the palette, or -1.
    int Find(Color color) const;
    const std::vector<Color>& Colors() const { return colors_; }

private:
    std::size_t capacity_;
    Overflow overflow_;
    std::vector<Color> colors_;
    std::unordered_map<Color, int> index_;
};

}  // namespace lumatype
