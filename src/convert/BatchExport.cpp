#include "convert/BatchExport.h"

#include "convert/SourceConverter.h"
#include "convert/TargetName.h"
#include "engine/gtCstDocEng.h"
#include "formatter/ConvertRun.h"
#include "formatter/FormatterFiles.h"
#include "formatter/TextRules.h"
#include "pdf/gtCstPDFEng.h"
#include "platform/CommitQueue.h"
#include "platform/Error.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <numeric>
#include <set>
#include <thread>

namespace lumatype {
namespace fs = std::filesystem;

namespace {

// A path as the file system resolves it, so two spellings of one file compare equal.
std::string resolved(const std::string& path)
{
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? path : p.lexically_normal().string();
}

bool sourceExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec) && !fs::is_directory(path, ec);
}

// The batch's HTML pages are written by the HTML writer; the formatter tidies them all at the end.
const ExportFormat& writtenFormat(const ExportFormat& format)
{
    if (format.road != ExportRoad::TidiedHtml)
        return format;
    static const ExportFormat* raw = FindExportFormat("html-raw");
    return *raw;
}

// The work of the batch in order, with the files to skip marked before anything is written.
std::vector<BatchFileResult> plan(const std::vector<std::string>& entries, const BatchOptions& options)
{
    std::set<std::string> sources;
    for (const auto& entry : entries)
        if (std::string path = Trim(entry); !path.empty())
            sources.insert(resolved(path));
    std::vector<BatchFileResult> files;
    std::set<std::string> targets;
    size_t position = 0;
    for (const auto& entry : entries) {
        ++position;
        for (const ExportFormat* format : options.formats) {
            BatchFileResult file;
            file.source = Trim(entry);
            file.position = position;
            file.format = format;
            file.target = file.source.empty() ? std::string() : BatchTarget(file.source, *format, options.outputFolder);
            const std::string target = resolved(file.target);
            if (!file.source.empty() && sources.count(target))
                file.status = BatchFileStatus::SelfTarget;
            else if (!file.source.empty() && !targets.insert(target).second)
                file.status = BatchFileStatus::SameTarget;
            files.push_back(std::move(file));
        }
    }
    return files;
}

// `setup` with Stop ending the formatter's run: its wait kills the formatter when the callback throws.
FormatterSetup stoppable(const FormatterSetup& setup, std::function<bool()> stopAsked)
{
    FormatterSetup stopping = setup;
    stopping.callbacks.processMessages = [outer = setup.callbacks.processMessages, stopAsked = std::move(stopAsked)] {
        if (outer)
            outer();
        if (stopAsked())
            throw Error("Stopped");
    };
    return stopping;
}

class BatchRun {
public:
    BatchRun(std::vector<BatchFileResult>& files, const BatchOptions& options, const FormatterSetup& formatter)
        : files_(files)
        , options_(options)
        , formatter_(formatter)
    {
    }

    // Runs the plan with `jobs` workers; true when it ended before the last file.
    bool run(unsigned jobs)
    {
        // As many workers as cores keep every core busy: a document's layout and compression
        // threads would only take turns with the workers, at the cost of handing pages across.
        oneThreadPerDocument_ = jobs > 1 && jobs >= std::thread::hardware_concurrency();
        order_.resize(files_.size());
        std::iota(order_.begin(), order_.end(), size_t { 0 });
        if (jobs <= 1) {
            work();
        } else {
            // Largest first: a big file taken last would leave the other workers idle while it
            // is converted. One worker keeps the list order (the window's count follows it).
            std::vector<std::uintmax_t> sizes(files_.size());
            for (size_t i = 0; i < files_.size(); ++i) {
                std::error_code ec;
                const std::uintmax_t size = fs::file_size(files_[i].source, ec);
                sizes[i] = ec ? 0 : size;
            }
            std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
            std::vector<std::thread> workers;
            for (unsigned i = 0; i < jobs; ++i)
                workers.emplace_back([this] { work(); });
            for (auto& w : workers)
                w.join();
        }
        return halted_;
    }

    // True once Stop was asked for; asked between files and, within a file, at each page and
    // while the formatter runs.
    bool stopAsked()
    {
        if (!stopped_ && options_.stopRequested && options_.stopRequested())
            stopped_ = true;
        return stopped_;
    }

private:
    // A worker's converter, made at its first file and kept for the others, and the queue that
    // puts its documents in place while it goes on to the next file. A file is reported
    // finished by the queue, once what it wrote is in place, in the order the worker took it.
    struct Worker {
        CommitQueue commits;  // first: it outlives the converter, and its reports come before the worker ends
        std::unique_ptr<SourceConverter> converter;
    };

    std::unique_ptr<SourceConverter> makeConverter(Worker& worker)
    {
        auto converter = std::make_unique<SourceConverter>(
            options_.schemeFile, stoppable(formatter_, [this] { return stopAsked(); }));
        converter->Documents().Configure = [this, &worker](const ExportFormat& format, TgtCustomDocumentEngine& engine) {
            // A batch never opens what it writes, whatever a single export would.
            engine.Preferences().OpenAfterCreate = false;
            engine.FilesPutInPlaceBehind = &worker.commits;
            if (oneThreadPerDocument_) {
                engine.LayoutOnOwnThread = false;
                if (auto* pdf = dynamic_cast<TgtCustomPDFEngine*>(&engine))
                    pdf->CompressInBackground = false;
            }
            if (options_.configure)
                options_.configure(format, engine);
            // Stop ends the document at its next page, not after its last.
            // (The exporter removes the pages it had put in place.)
            engine.OnAfterBeginPage = [this](TgtCustomDocumentEngine&) {
                if (stopAsked())
                    throw Error("Stopped");
            };
        };
        converter->SetDecoration(options_.decoration);
        converter->Documents().Page = options_.page;
        return converter;
    }

    void report(const std::function<void(const BatchFileResult&)>& callback, const BatchFileResult& file)
    {
        if (callback)
            callback(file);
    }

    // Converts one file of the plan; a file that Stop cut short is left not reached, with
    // nothing of it kept.
    void convertOne(BatchFileResult& file, Worker& worker)
    {
        if (!worker.converter)
            worker.converter = makeConverter(worker);
        try {
            file.written = worker.converter->Convert(file.source, writtenFormat(*file.format), file.target);
            file.textLoss = worker.converter->LastTextLoss();
            file.status = file.written.empty() ? BatchFileStatus::Empty : BatchFileStatus::Converted;
        } catch (const std::exception& e) {
            if (stopAsked()) {
                file.status = BatchFileStatus::NotReached;
                return;
            }
            file.status = BatchFileStatus::Failed;
            file.error = e.what();
        }
    }

    void work()
    {
        Worker worker;
        for (;;) {
            std::unique_lock lock(mutex_);
            if (halted_ || next_ >= files_.size())
                return;
            BatchFileResult& file = files_[order_[next_++]];
            if (file.status == BatchFileStatus::NotReached && !sourceExists(file.source))
                file.status = BatchFileStatus::Missing;
            if (file.status != BatchFileStatus::NotReached) {
                finish(file, worker);
                continue;
            }
            if (stopAsked()) {
                halted_ = true;
                --next_;
                return;
            }
            report(options_.started, file);
            lock.unlock();
            convertOne(file, worker);
            lock.lock();
            // A conversion that failed halts the batch at once; one whose file then fails to be
            // put in place, when the queue finds out.
            if (endsBatch(file))
                halted_ = true;
            finish(file, worker);
            if (options_.stopAtFailure) {
                // The next file starts only once it is known whether this one is in place.
                lock.unlock();
                worker.commits.Wait();
            }
        }
    }

    // Reports `file` finished once the files its worker handed over are in place: a file that
    // could not be put in place fails the conversion that wrote it.
    void finish(BatchFileResult& file, Worker& worker)
    {
        worker.commits.After([this, &file](std::vector<std::string> errors) {
            const std::lock_guard lock(mutex_);
            if (!errors.empty() && file.status == BatchFileStatus::Converted) {
                file.status = BatchFileStatus::Failed;
                file.error = errors.front();
                file.written.clear();
            }
            report(options_.finished, file);
            if (endsBatch(file))
                halted_ = true;
        });
    }

    // Whether no file should start after `file`: it failed and the batch stops at a failure, or
    // Stop was asked for.
    bool endsBatch(const BatchFileResult& file)
    {
        return (file.status == BatchFileStatus::Failed && options_.stopAtFailure) || stopAsked();
    }

    std::vector<BatchFileResult>& files_;
    const BatchOptions& options_;
    const FormatterSetup& formatter_;
    std::mutex mutex_;
    std::vector<size_t> order_;  // the plan's indexes in the order the workers take them
    size_t next_ = 0;
    bool oneThreadPerDocument_ = false;
    bool halted_ = false;                    // no further file starts (under the lock)
    std::atomic<bool> stopped_ { false };  // Stop was asked for
};

// Every page target of the list that exists, also those of earlier runs, less the sources.
std::vector<std::string> pagesToTidy(const std::vector<BatchFileResult>& files)
{
    std::vector<std::string> pages;
    std::set<std::string> seen;
    for (const auto& file : files) {
        if (file.format->road != ExportRoad::TidiedHtml || file.source.empty()
            || file.status == BatchFileStatus::SelfTarget)
            continue;
        std::error_code ec;
        if (fs::exists(file.target, ec) && seen.insert(resolved(file.target)).second)
            pages.push_back(file.target);
    }
    return pages;
}

}  // namespace

std::string BatchTarget(const std::string& source, const ExportFormat& format, const std::string& outputFolder)
{
    std::string target = BatchTargetName(source, std::string(format.extension));
    if (outputFolder.empty())
        return target;
    return (fs::path(outputFolder) / fs::path(target).filename()).string();
}

size_t BatchReport::Count(BatchFileStatus status) const
{
    size_t n = 0;
    for (const auto& file : files)
        n += file.status == status;
    return n;
}

size_t BatchReport::Skipped() const
{
    return Count(BatchFileStatus::Missing) + Count(BatchFileStatus::Empty) + Count(BatchFileStatus::SelfTarget)
        + Count(BatchFileStatus::SameTarget);
}

bool BatchReport::Clean() const
{
    return Skipped() == 0 && Count(BatchFileStatus::Failed) == 0 && Count(BatchFileStatus::NotReached) == 0
        && tidyError.empty();
}

BatchReport RunBatchExport(
    const std::vector<std::string>& entries, const BatchOptions& options, const FormatterSetup& formatter)
{
    if (options.formats.empty())
        throw Error("a batch needs a format");
    for (const ExportFormat* format : options.formats)
        if (!format)
            throw Error("a batch needs a format");
    BatchReport report;
    report.files = plan(entries, options);
    BatchRun run(report.files, options, formatter);
    report.stopped = run.run(std::max(1u, std::min<unsigned>(options.jobs, unsigned(report.files.size()))));

    // The pages are tidied in one run, also after a failure: what was written stays and is
    // finished. Stop ends the batch at once: pages written are left as the writer made them.
    const auto pages = pagesToTidy(report.files);
    if (!pages.empty() && run.stopAsked()) {
        report.tidyError = "Stopped before the formatter tidied the pages";
    } else if (!pages.empty()) {
        try {
            report.tidy = TidyConvertedPages(pages, stoppable(formatter, [&run] { return run.stopAsked(); }), false);
            if (report.tidy && report.tidy->exitCode >= 2)
                report.tidyError = "The formatter " + FormatterProgram(formatter.dataFolder)
                    + " found errors in the pages and left them untidied:\n" + report.tidy->messages;
        } catch (const std::exception& e) {
            report.stopped = report.stopped || run.stopAsked();
            report.tidyError = run.stopAsked() ? "Stopped while the formatter tidied the pages" : e.what();
        }
    }
    return report;
}

}  // namespace lumatype
