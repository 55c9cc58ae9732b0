#include "convert/ExportText.h"

#include "export/EditorSetup.h"
#include "export/dcExport.h"
#include "export/dcMemo.h"
#include "platform/AppPaths.h"

namespace lumatype {

std::string DefaultSchemeFile() { return DataFolder() + "html.sch"; }

TextExporter::TextExporter(const std::string& schemeFile) { SetupSyntaxParser(parser_, schemeFile); }

bool TextExporter::Export(const std::string& source, const std::string& target, TextExportFormat format)
{
    TDCMemo memo;
    memo.LoadFromFile(source);
    if (memo.Text().empty())
        return false;
    memo.SetSyntaxParser(&parser_);
    TDCExportOptions options;
    options.LineNumbers = (Decoration ? *Decoration : OptionsPageDecoration()).LineNumbers;
    if (format == TextExportFormat::Rtf)
        ExportRTF(memo, target, options);
    else
        ExportHTML(memo, target, options);
    memo.SetSyntaxParser(nullptr);
    return true;
}

}  // namespace lumatype
