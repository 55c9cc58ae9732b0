// lumatype-cli settings: reads or writes one key of a settings file in the data folder.
#include "cli/CliArgs.h"
#include "platform/AppPaths.h"
#include "platform/Error.h"
#include "platform/IniFile.h"

#include <iostream>

namespace lumatype::cli {

int RunSettings(CliArgs& args)
{
    // positionals(4, 5, ...) accepts four or five words: the verb, the settings file name, the
    // section and the key, with the value only for set.
    auto words = args.positionals(4, 5, "arguments: get|set INI SECTION KEY [VALUE]");
    const std::string& verb = words[0];
    std::string path = FileInFolder(DataFolder(), words[1]);
    // An empty path from FileInFolder means the name was refused as a file of the data folder;
    // main reports this UsageError and exits with 2.
    if (path.empty())
        throw UsageError("settings file names are plain file names in the data folder: " + words[1]);
    IniFile ini(path);
    if (verb == "get" && words.size() == 4) {
        // A missing key prints nothing and exits with 1, while a key that exists with an empty
        // value prints a blank line and exits with 0.
        if (!ini.ValueExists(words[2], words[3]))
            return 1;
        std::cout << ini.ReadString(words[2], words[3], "") << "\n";
        return 0;
    }
    if (verb == "set" && words.size() == 5) {
        ini.WriteString(words[2], words[3], words[4]);
        return 0;
    }
    // A verb other than get or set, get given a value, or set without one all end here.
    throw UsageError("use: settings get INI SECTION KEY | settings set INI SECTION KEY VALUE");
}

}  // namespace lumatype::cli
