#pragma once
// An installed program's data folder is read-only: the window and the command-line tool then keep
// their settings and scratch files in the user's own copy, $XDG_CONFIG_HOME/lumatype/
// (~/.config/lumatype/), seeded with the installed files it does not hold yet, so the user's
// changes are kept and both programs read the same settings.
#include <string>

namespace lumatype {

// `dataFolder` itself when it can be written; else the user's folder, filled with what it lacks
// from `dataFolder` (links kept as links). Both with a trailing '/'. Throws lumatype::Error when
// the user's folder cannot be made.
std::string WritableDataFolder(const std::string& dataFolder);

// Copies into `to` every file and folder of `from` that `to` lacks (links kept as links, copies
// made writable by their owner); what `to` holds already is the user's and stays. Throws
// lumatype::Error when a copy fails.
void SeedDataFolder(const std::string& from, const std::string& to);

// The user's folder: $XDG_CONFIG_HOME/lumatype/, or ~/.config/lumatype/ without that variable
// (or with a relative one), with a trailing '/'.
std::string UserDataFolder();

}  // namespace lumatype
