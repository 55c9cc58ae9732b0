#include "formatter/FormatterFiles.h"

#include "platform/AppPaths.h"
#include "platform/Error.h"
#include "platform/TextFile.h"

#include <algorithm>

namespace lumatype {

std::string FormatterProgram(const std::string& dataFolder) { return dataFolder + "tidy"; }
std::string FormatterErrorFile(const std::string& dataFolder) { return dataFolder + "err.txt"; }
std::string ConvertedPageFile(const std::string& dataFolder) { return dataFolder + "tdy.html"; }
std::string ConvertConfigFile(const std::string& dataFolder) { return dataFolder + "tdy_config.txt"; }
std::string ConfigFolder(const std::string& dataFolder) { return dataFolder + "config/html/"; }
std::string ConfigListFile(const std::string& dataFolder) { return ConfigFolder(dataFolder) + "config-files.txt"; }
std::string CodeExampleFile(const std::string& dataFolder) { return ConfigFolder(dataFolder) + "code_example.txt"; }

bool IsConfigurationName(const std::string& name)
{
    if (FileInFolder("/", name).empty() || name.find("..") != std::string::npos)
        return false;
    return std::none_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

std::string ConfigurationFile(const std::string& dataFolder, const std::string& name, const std::string& extension)
{
    if (!IsConfigurationName(name))
        throw Error("\"" + name + "\" is not a configuration name: names are plain file names in "
            + ConfigFolder(dataFolder) + " (no path separators, no \"..\")");
    return ConfigFolder(dataFolder) + name + extension;
}

std::vector<std::string> LoadConfigurationList(const std::string& dataFolder)
{
    std::string path = ConfigListFile(dataFolder);
    auto bytes = ReadFileBytes(path);
    if (!bytes)
        throw Error("Cannot open file " + path);
    std::vector<std::string> names;
    size_t pos = 0;
    while (pos < bytes->size()) {
        size_t end = bytes->find('\n', pos);
        if (end == std::string::npos)
            end = bytes->size();
        std::string line = bytes->substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        names.push_back(line);
        pos = end + 1;
    }
    return names;
}

void SaveConfigurationList(const std::string& dataFolder, const std::vector<std::string>& names)
{
    std::string text;
    for (const auto& n : names)
        text += n + "\n";
    WriteFileAtomically(ConfigListFile(dataFolder), text);
}

}  // namespace lumatype
