#pragma once
// The export of the editor's highlighted text: the routine that walks the lines, cuts each into
// runs of equal appearance and drives a writer (dcExporter.h), and the editor's ExportRTF /
// ExportHTML / ExportWithWriter that write a file with it.
#include "export/dcExporter.h"
#include "export/dcMemo.h"

#include <functional>
#include <string>

namespace lumatype {

// What an export adds to the highlighted text; nothing unless asked.
struct TDCExportOptions {
    // Each source line starts with its number, in the editor's line-number colour
    // (TGlobalOptions::LineNumberColor) and a fixed-pitch face of the text's size.
    bool LineNumbers = false;
};

// Writes the whole text of `memo` through `writer`, from BeginDocument to EndDocument. When
// anything fails part-way, the groups still open are closed and the document is ended before
// the failure is passed on, so the output is always a complete document.
void ExportMemo(TDCMemo& memo, TDCExporter& writer, const TDCExportOptions& options = {});

// Creates (or replaces) `fileName`, makes a writer of `writerClass` on it and exports the whole
// text. A file that cannot be created throws lumatype::Error before any writer exists. After a
// failure part-way the file holds the closed document written so far, and the failure is
// passed on.
void ExportWithWriter(
    TDCMemo& memo, const std::string& fileName, TDCExporterClass writerClass, const TDCExportOptions& options = {});
// The same with a writer that needs more than its stream, made by `makeWriter`.
void ExportWithWriter(TDCMemo& memo, const std::string& fileName,
    const std::function<std::unique_ptr<TDCExporter>(std::ostream&)>& makeWriter, const TDCExportOptions& options = {});
void ExportRTF(TDCMemo& memo, const std::string& fileName, const TDCExportOptions& options = {});
// The page's text keeps the encoding the memo's file was read in (UTF-8, or the ANSI code page).
void ExportHTML(TDCMemo& memo, const std::string& fileName, const TDCExportOptions& options = {});

// The RTF document in memory instead of a file.
std::string ExportRTFToString(TDCMemo& memo, const TDCExportOptions& options = {});

}  // namespace lumatype
