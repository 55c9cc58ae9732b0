#include "export/EditorSetup.h"

#include "platform/AppPaths.h"

#include <filesystem>

namespace lumatype {

void SetupSyntaxParser(TSyntaxParser& parser, const std::string& schemeFile)
{
    parser.BeginUpdate();
    try {
        TDefAttrItem attr;
        attr.Font = MakeFont("Tahoma", 8, clWindowText);
        attr.Font.charset = DEFAULT_CHARSET;
        parser.SetDefaultAttr(attr);
        parser.SyntaxScheme().LoadFromFile(schemeFile);
        parser.SetUseGlobalOptions(true);
        parser.Rebuild();
    } catch (...) {
        parser.EndUpdate();
        throw;
    }
    parser.EndUpdate();
}

std::string SchemeFileForSource(const std::string& path)
{
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    const char* scheme = "html.sch";
    if (ext == ".css")
        scheme = "css.sch";
    else if (ext == ".js")
        scheme = "js.sch";
    else if (ext.rfind(".php", 0) == 0)
        scheme = "php.sch";
    return DataFolder() + scheme;
}

}  // namespace lumatype
