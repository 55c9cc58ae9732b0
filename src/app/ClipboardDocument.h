#pragma once
// The highlighted text as one clipboard entry in several forms, so that each program takes the
// one it understands: RTF for word processors, HTML for mail clients and web editors, a PNG
// picture of the first page for image editors, and the plain text.
#include <QString>
#include <memory>

class QMimeData;

namespace lumatype {
class DocumentExporter;
class TDCMemo;
}  // namespace lumatype

namespace lumatype::app {

inline constexpr const char* kRtfMimeType = "text/rtf";
inline constexpr const char* kPngMimeType = "image/png";

// `memo` holds the text with its highlighter; `exporter` writes the picture with its PNG engine
// (in a scratch folder of its own, removed afterwards). Throws when a writer fails.
std::unique_ptr<QMimeData> HighlightedClipboardData(TDCMemo& memo, DocumentExporter& exporter);

}  // namespace lumatype::app
