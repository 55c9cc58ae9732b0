#include "formatter/ConfigurationText.h"

#include "formatter/FormatterFiles.h"
#include "formatter/TextRules.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"

namespace lumatype {

std::string FormatterConfigurationText(const IniFile& configuration)
{
    std::string text;
    for (const auto& section : configuration.ReadSections()) {
        std::string name = Trim(section);
        if (name.empty() || SameText(name, "Categories"))
            continue;
        std::string value = Trim(configuration.ReadString(section, "Value", ""));
        if (!value.empty())
            text += "\r\n" + name + ":" + value;
    }
    // Saved as lines: every line, the empty first one included, ends with CR LF.
    return text.empty() ? text : text + "\r\n";
}

std::string WriteFormatterConfiguration(const std::string& dataFolder, const std::string& name)
{
    std::string ini = ConfigurationFile(dataFolder, name, ".ini");
    std::string txt = ConfigurationFile(dataFolder, name, ".txt");
    WriteFileAtomically(txt, FormatterConfigurationText(IniFile(ini)));
    return txt;
}

std::string WriteRunConfiguration(const std::string& dataFolder, const std::string& name, const std::string& runFile)
{
    std::string text = FormatterConfigurationText(IniFile(ConfigurationFile(dataFolder, name, ".ini")));
    WriteFileAtomically(runFile, text);
    WriteFileAtomically(ConfigurationFile(dataFolder, name, ".txt"), text);
    return runFile;
}

}  // namespace lumatype
