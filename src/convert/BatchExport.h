#pragma once
// A batch conversion: every file of a list to one format or several, each target named by the
// target-name rule beside its source (or in an output folder), with progress, a Stop that ends
// the file in progress at its next page or formatter pass (nothing of that file is kept), and
// the files skipped or failed listed. HTML pages are written by the HTML writer and
// tidied afterwards in one formatter run over every target of the list that exists. The
// window's batch dialog and lumatype-cli both run it.
#include "convert/ExportFormats.h"
#include "convert/PageDecoration.h"
#include "convert/PageSetup.h"
#include "formatter/FormatterRun.h"
#include "platform/TextLoss.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumatype {

class TgtCustomDocumentEngine;

enum class BatchFileStatus {
    NotReached,  // the batch stopped before it, or while it was converted (nothing of it is kept)
    Converted,
    Missing,     // the source does not exist: skipped
    Empty,       // the source holds no text: skipped, nothing written
    SelfTarget,  // the target is a source of the list, which it would overwrite: skipped
    SameTarget,  // an earlier file of the batch writes the same target: skipped
    Failed,      // reading the source or writing the target failed (see `error`)
};

// One source converted to one format.
struct BatchFileResult {
    std::string source;   // the list entry, trimmed
    size_t position = 0;  // the entry's position in the list, from 1
    const ExportFormat* format = nullptr;
    std::string target;
    BatchFileStatus status = BatchFileStatus::NotReached;
    std::vector<std::string> written;
    std::string error;
    TextLoss textLoss;  // what the written file could not keep of the text
};

struct BatchReport {
    // In list order, each entry's formats in the order they were asked for.
    std::vector<BatchFileResult> files;
    // The formatter's run over the HTML pages, when there was one.
    std::optional<FormatterRunResult> tidy;
    // Why the pages are not tidied (the formatter could not run or found errors); empty: fine.
    std::string tidyError;
    bool stopped = false;  // Stop was asked for, or the batch ended at a failure

    size_t Count(BatchFileStatus status) const;
    // Files skipped (missing, empty, a target that is a source or written twice).
    size_t Skipped() const;
    // Nothing skipped, failed, left out or left untidied.
    bool Clean() const;
};

struct BatchOptions {
    std::vector<const ExportFormat*> formats;
    std::string outputFolder;  // empty: each target beside its source
    // Files converted at once, each worker with converters of its own, taking the files largest
    // first; 1 runs on the caller's thread (the window's, whose callbacks process its messages)
    // in list order.
    unsigned jobs = 1;
    // The batch ends at the first failure (the window's dialog); otherwise the others go on.
    bool stopAtFailure = false;
    // Highlights every source; empty: each source gets the scheme of its extension.
    std::string schemeFile;
    // Called before a file is converted and after every file reached (also one skipped); with
    // several jobs the calls come from the workers, one at a time.
    std::function<void(const BatchFileResult&)> started;
    std::function<void(const BatchFileResult&)> finished;
    // Asked before and after each file and, while a file is converted, at each page and formatter
    // pass (from the worker threads, so it must be safe to call from any thread); true ends the
    // batch: the file in progress is dropped and the pages are left untidied.
    std::function<bool()> stopRequested;
    // What the formats' setup dialogs would set, applied to each engine before its document (the
    // batch keeps the engine's OnAfterBeginPage for Stop).
    std::function<void(const ExportFormat&, TgtCustomDocumentEngine&)> configure;
    // Header, footer and line numbers; unset: Options.ini's.
    std::optional<PageDecoration> decoration;
    // The page of the paged formats; unset: Properties.ini's (DocumentExporter::Page).
    std::optional<PageSetup> page;
};

// The target of `source` for `format`: by the target-name rule, in `outputFolder` when given.
std::string BatchTarget(const std::string& source, const ExportFormat& format, const std::string& outputFolder);

// Runs the batch over `entries`. A file's failure is in the report, not thrown; throws
// lumatype::Error only when no format is given.
BatchReport RunBatchExport(
    const std::vector<std::string>& entries, const BatchOptions& options, const FormatterSetup& formatter);

}  // namespace lumatype
