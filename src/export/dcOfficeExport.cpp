#include "export/dcOfficeExport.h"

#include "export/dcDocxExporter.h"
#include "export/dcExport.h"
#include "export/dcOdtExporter.h"

namespace lumatype {

long long ExportOfficeDocument(
    TDCMemo& memo, const std::string& fileName, TDCOfficeFormat format, const TDCOfficeSetup& setup)
{
    TDCOfficeSetup own = setup;
    own.tabColumns = memo.TabSize;
    long long dropped = 0;
    // The numbers are the format's own line numbering (in the setup), never text in the lines.
    ExportWithWriter(
        memo, fileName,
        [&](std::ostream& stream) -> std::unique_ptr<TDCExporter> {
            std::unique_ptr<TDCOfficeExporter> writer;
            if (format == TDCOfficeFormat::Docx)
                writer = std::make_unique<TDCDocxExporter>(stream, own);
            else
                writer = std::make_unique<TDCOdtExporter>(stream, own);
            writer->DroppedSink = &dropped;
            return writer;
        },
        TDCExportOptions {});
    return dropped;
}

}  // namespace lumatype
