#pragma once
// An installed program's data folder is read-only: the window then keeps its settings and
// scratch files in the user's own copy, $XDG_CONFIG_HOME/lumatype/ (~/.config/lumatype/),
// seeded with the installed files it does not hold yet, so the user's changes are kept.
#include <QString>

namespace lumatype::app {

// `dataFolder` itself when it can be written; else the user's folder, filled with what it lacks
// from `dataFolder` (links kept as links). Both with a trailing '/'. Throws lumatype::Error when
// the user's folder cannot be made.
QString WritableDataFolder(const QString& dataFolder);

// Copies into `to` every file and folder of `from` that `to` lacks (links kept as links, copies
// made writable by their owner); what `to` holds already is the user's and stays. Throws
// lumatype::Error when a copy fails.
void SeedDataFolder(const QString& from, const QString& to);

// The user's folder: $XDG_CONFIG_HOME/lumatype/, or ~/.config/lumatype/ without that variable.
QString UserDataFolder();

}  // namespace lumatype::app
