#include "app/QtColor.h"

namespace lumatype::app {

QColor ToQColor(Color color)
{
    Color rgb = ResolveColor(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

Color FromQColor(const QColor& color)
{
    return RGBColor(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
        static_cast<std::uint8_t>(color.blue()));
}

}  // namespace lumatype::app
