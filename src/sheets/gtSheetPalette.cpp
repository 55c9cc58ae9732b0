#include "sheets/gtSheetPalette.h"

namespace lumatype {

const std::vector<Color>& FixedSheetPalette()
{
    static const std::vector<Color> table = {
        0x000000,
        0xFFFFFF,
        0x0000FF,
        0x00FF00,
        0xFF0000,
        0x00FFFF,
        0xFF00FF,
        0xFFFF00,
        0x000080,
        0x008000,
        0x800000,
        0x008080,
        0x800080,
        0x808000,
        0xC0C0C0,
        0x808080,
        0xFF9999,
        0x663399,
        0xCCFFFF,
        0xFFFFCC,
        0x660066,
        0x8080FF,
        0xCC6600,
        0xFFCCCC,
        0x800000,
        0xFF00FF,
        0x00FFFF,
        0xFFFF00,
        0x800080,
        0x000080,
        0x808000,
        0xFF0000,
        0xFFCC00,
        0xFFFFCC,
        0xCCFFCC,
        0x99FFFF,
        0xFFCC99,
        0xCC99FF,
        0xFF99CC,
        0xE3E3E3,
        0xFF6633,
        0xCCCC33,
        0x00CC99,
        0x00CCFF,
        0x0099FF,
        0x0066FF,
        0x996666,
        0x969696,
        0x663300,
        0x669933,
        0x003300,
        0x003333,
        0x003399,
        0x663399,
        0x993333,
        0x333333,
    };
    return table;
}

void TgtSheetPalette::Reset(bool useFixedTable)
{
    colors_.clear();
    index_.clear();
    if (!useFixedTable)
        return;
    for (Color c : FixedSheetPalette()) {
        index_.emplace(c, static_cast<int>(colors_.size()));  // the first of a repeated colour
        colors_.push_back(c);
    }
}

int TgtSheetPalette::Find(Color color) const
{
    auto it = index_.find(ResolveColor(color));
    return it == index_.end() ? -1 : it->second;
}

int TgtSheetPalette::IndexOf(Color color)
{
    const Color c = ResolveColor(color);
    if (auto it = index_.find(c); it != index_.end())
        return it->second;
    if (colors_.size() < capacity_) {
        const int n = static_cast<int>(colors_.size());
        colors_.push_back(c);
        index_.emplace(c, n);
        return n;
    }
    if (overflow_ == Overflow::FirstEntry || colors_.empty())
        return 0;
    int best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < colors_.size(); ++i) {
        const long dr = long(GetRValue(c)) - GetRValue(colors_[i]);
        const long dg = long(GetGValue(c)) - GetGValue(colors_[i]);
        const long db = long(GetBValue(c)) - GetBValue(colors_[i]);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace lumatype
