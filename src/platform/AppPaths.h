#pragma once
// Where the program keeps its own files: the application folder (the running executable's
// folder) and the data folder beside it, which a command-line option or LUMATYPE_DATA may move.
#include <string>

namespace lumatype {

// Folder of the running executable, with a trailing '/'.
std::string GetAppFolder();

// The data folder with a trailing '/': the override if one is set, else $LUMATYPE_DATA,
// else GetAppFolder() + "data/" when it exists, else the installed one,
// GetAppFolder() + "../share/lumatype/data/" (InstalledDataFolder), when that exists.
std::string DataFolder();

// Where an installed program's data folder is: <prefix>/share/lumatype/data/ beside <prefix>/bin.
std::string InstalledDataFolder();

// Points DataFolder() at another folder (from --data); an empty text removes the override.
void SetDataFolder(const std::string& folder);

// The default formatter configuration name: Options.ini "General"/"Default Config",
// "standard" when the file, the section or the value is missing or empty.
std::string GetDefaultConfigName();
// The same, from the Options.ini of the given data folder (with a trailing '/').
std::string GetDefaultConfigName(const std::string& dataFolder);

// Joins a file name from settings or the user onto a folder, refusing names that would leave
// it (absolute paths, "..", path separators). Returns an empty text for a refused name.
std::string FileInFolder(const std::string& folder, const std::string& name);

}  // namespace lumatype
