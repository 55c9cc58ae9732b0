#pragma once
// The five looks of the window ("Office 97" ... "Windows XP"): each a Qt style and a palette,
// applied to the whole application at once so the dialogs follow the window.
#include <QPalette>
#include <QString>

namespace lumatype::app {

// The look a stored name selects by exact match; any other text gives "Office 2003".
QString LookOf(const QString& name);
// The Qt style ("Windows" or "Fusion") and the palette of a look.
QString LookStyleName(const QString& look);
QPalette LookPalette(const QString& look);
// Applies the look's style and palette to the application.
void ApplyLook(const QString& look);

}  // namespace lumatype::app
