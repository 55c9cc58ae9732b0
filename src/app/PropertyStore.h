#pragma once
// Saves and restores the window's stored properties in Properties.ini: the output panel's
// alignment and size, the window's size, position and state, the three panel-layout buttons and
// the folder the file dialogs last used.
// The file's other sections (the page setup) are kept.
#include <QString>

namespace lumatype::app {

class TMainForm;

namespace PropertyStore {
void save(TMainForm& form, const QString& path);
void restore(TMainForm& form, const QString& path);
// The output panel's size across the split, once the split's orientation is restored.
void restoreSplit(TMainForm& form, const QString& path);
}  // namespace PropertyStore

}  // namespace lumatype::app
