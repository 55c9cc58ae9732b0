/*
 * Loads a source file into an editor model, attaches the exporter's syntax parser, and hands the
 * model to the RTF, HTML or office writer that the format picks. The parser is set up once, from
 * the scheme file, when the exporter is made, and it is reused by every export. A local guard
 * detaches it again when Export returns or throws. The decoration and page come from the overrides
 * when they are set, and otherwise are read afresh at each call.
 */
#include "convert/ExportText.h"

#include "convert/DocumentExport.h"
#include "convert/OfficeSetup.h"
#include "export/EditorSetup.h"
#include "export/dcExport.h"
#include "export/dcMemo.h"
#include "export/dcOfficeExport.h"
#include "platform/AppPaths.h"

namespace lumatype {

std::string DefaultSchemeFile() { return DataFolder() + "html.sch"; }

TextExporter::TextExporter(const std::string& schemeFile) { SetupSyntaxParser(parser_, schemeFile); }

bool TextExporter::Export(const std::string& source, const std::string& target, TextExportFormat format)
{
    // Cleared first, so an empty source or a non-office format never reports the loss of an
    // earlier export.
    lastTextLoss_.clear();
    TDCMemo memo;
    memo.LoadFromFile(source);
    if (memo.Text().empty())
        return false;
    memo.SetSyntaxParser(&parser_);
    struct Detach {
        TDCMemo& memo;
        ~Detach() { memo.SetSyntaxParser(nullptr); }
    } detach { memo };
    const PageDecoration decoration = Decoration ? *Decoration : OptionsPageDecoration();
    TDCExportOptions options;
    options.LineNumbers = decoration.LineNumbers;
    switch (format) {
    case TextExportFormat::Rtf:
        ExportRTF(memo, target, options);
        break;
    case TextExportFormat::Html:
        ExportHTML(memo, target, options);
        break;
    case TextExportFormat::Docx:
    case TextExportFormat::Odt: {
        const TDCOfficeSetup setup = MakeOfficeSetup(Page ? *Page : ReadPageSetup(), decoration, source, DocInfo);
        // Only the office writers report dropped controls; RTF and HTML leave the loss empty.
        lastTextLoss_.droppedControls = ExportOfficeDocument(
            memo, target, format == TextExportFormat::Docx ? TDCOfficeFormat::Docx : TDCOfficeFormat::Odt, setup);
        break;
    }
    }
    return true;
}

}  // namespace lumatype
