#pragma once
// Colour values of the editors ($00BBGGRR, or a system colour) as Qt colours and back.
#include "platform/Color.h"

#include <QColor>

namespace lumatype::app {

// System colours are resolved to their RGB value.
QColor ToQColor(Color color);
// An explicit colour value ($00BBGGRR).
Color FromQColor(const QColor& color);

}  // namespace lumatype::app
