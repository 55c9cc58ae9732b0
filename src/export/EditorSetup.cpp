#include "export/EditorSetup.h"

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

} // namespace lumatype
