#include "export/EditorSetup.h"

#include "highlight/SchemeChoice.h"
#include "platform/AppPaths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>


namespace lumatype {

void SetupSyntaxParser(TSyntaxParser& parser, const std::string& schemeFile)
{
    parser.BeginUpdate();
    try {
        TDefAttrItem attr;
        attr.Font = MakeFont("Tahoma", 8, clWindowText);
        attr.Font.charset = DEFAULT_CHARSET;
        parser.SetDefaultAttr(attr);
        parser.SyntaxScheme().LoadFromFile(schemeFile);  // compiles it
        parser.SetUseGlobalOptions(true);
    } catch (...) {
        parser.EndUpdate();
        throw;
    }
    parser.EndUpdate();
}

namespace {

std::string inDataFolder(const std::string& scheme)
{
    const std::string path = DataFolder() + scheme;
    return std::filesystem::exists(path) ? path : DataFolder() + "html.sch";
}

}  // namespace

std::string SchemeFileForSource(const std::string& path)
{
    // Only a regular file is looked into: opening a named pipe would wait for its writer.
    std::string head;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        head.assign(kSchemeSniffBytes, '\0');
        std::ifstream in(path, std::ios::binary);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(in ? head.size() : static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    }
    return inDataFolder(ChooseSchemeFile(path, head));
}

std::string SchemeFileForText(std::string_view text)
{
    return inDataFolder(ChooseSchemeFile("", text.substr(0, kSchemeSniffBytes)));
}

}  // namespace lumatype
