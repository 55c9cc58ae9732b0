#include "app/ClipboardDocument.h"

#include "convert/DocumentExport.h"
#include "convert/ExportFormats.h"
#include "export/dcExport.h"
#include "export/dcMemo.h"
#include "platform/Error.h"
#include "platform/ScratchFolder.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QImage>
#include <QMimeData>

namespace lumatype::app {
namespace {

QByteArray bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

QByteArray readBack(const std::string& path)
{
    auto content = ReadFileBytes(path);
    if (!content)
        throw Error("Cannot read \"" + path + "\".");
    return bytes(*content);
}

}  // namespace

std::unique_ptr<QMimeData> HighlightedClipboardData(TDCMemo& memo, DocumentExporter& exporter)
{
    auto data = std::make_unique<QMimeData>();
    const QByteArray rtf = bytes(ExportRTFToString(memo));
    data->setData(kRtfMimeType, rtf);
    data->setData("application/rtf", rtf);

    ScratchFolder scratch(QDir::tempPath().toStdString() + "/", "lumatype-clip-");
    const std::string page = scratch.file("clipboard.html");
    ExportHTML(memo, page);
    // The memo holds UTF-8 text, which the page keeps.
    data->setHtml(QString::fromUtf8(readBack(page)));

    const ExportFormat* png = FindExportFormat("png");
    const std::vector<std::string> pictures = exporter.ExportMemo(memo, *png, scratch.file("clipboard"));
    if (!pictures.empty()) {
        const QByteArray picture = readBack(pictures.front());
        data->setData(kPngMimeType, picture);
    }
    data->setText(QString::fromUtf8(bytes(memo.Text())));
    return data;
}

}  // namespace lumatype::app
