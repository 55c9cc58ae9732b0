// lumatype-cli convert / formats: the conversions of highlighted source into documents, through
// the one table of formats the window uses too. Several sources or formats run the batch road.
#include "cli/CliArgs.h"
#include "cli/EngineOptions.h"
#include "convert/BatchExport.h"
#include "convert/ExportFormats.h"
#include "convert/ProjectFile.h"
#include "convert/SourceConverter.h"
#include "convert/TargetName.h"
#include "engine/gtErrors.h"
#include "highlight/dcTheme.h"
#include "platform/AppPaths.h"
#include "platform/Error.h"

#include <climits>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace lumatype::cli {
namespace {

// "pdf,rtf" → the rows, in the order given, each once.
std::vector<const ExportFormat*> formatsOf(const std::string& list)
{
    std::vector<const ExportFormat*> formats;
    std::istringstream in(list);
    std::string name;
    while (std::getline(in, name, ',')) {
        const ExportFormat* format = FindExportFormat(name);
        if (!format)
            throw UsageError("unknown format " + name + " (see lumatype-cli formats)");
        if (std::find(formats.begin(), formats.end(), format) == formats.end())
            formats.push_back(format);
    }
    if (formats.empty())
        throw UsageError("convert needs --to FORMAT[,FORMAT...] (see lumatype-cli formats)");
    return formats;
}

// The per-format options (what the setup dialogs would set) of every format asked for. A
// command-line conversion never opens a viewer, whatever the window's "Open After Export" says:
// it runs from scripts and terminals, where nobody asked for one.
std::function<void(const ExportFormat&, TgtCustomDocumentEngine&)> takeOptions(
    CliArgs& args, const std::vector<const ExportFormat*>& formats)
{
    std::map<const ExportFormat*, std::function<void(TgtCustomDocumentEngine&)>> byFormat;
    for (const ExportFormat* format : formats)
        if (auto configure = TakeEngineOptions(args, *format))
            byFormat[format] = configure;
    auto docInfo = TakeDocInfoOptions(args, formats);
    auto maxPages = args.intOption("--max-pages");
    if (maxPages && (*maxPages < 0 || *maxPages > INT_MAX))
        throw UsageError("--max-pages takes a number of pages (0 for no limit)");
    return [byFormat, maxPages, docInfo](const ExportFormat& format, TgtCustomDocumentEngine& engine) {
        if (maxPages)
            engine.MaxPages = int(*maxPages);
        if (docInfo)
            docInfo(engine);
        if (auto it = byFormat.find(&format); it != byFormat.end())
            it->second(engine);
        engine.Preferences().OpenAfterCreate = false;
    };
}

// An error as one line of the terminal: the engines' messages span several lines, and the one
// for a file that cannot be created does not say which file it is.
std::string oneLine(const std::string& message, const std::string& target)
{
    std::string line;
    for (char c : message) {
        if (c != '\r' && c != '\n')
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    if (message == EFileCreateError::kMessage)
        line = target + ": " + line;
    return line;
}

std::string reasonOf(const BatchFileResult& file)
{
    switch (file.status) {
    case BatchFileStatus::Missing:
        return "not found";
    case BatchFileStatus::Empty:
        return "empty, nothing written";
    case BatchFileStatus::SelfTarget:
        return "the " + std::string(file.format->name) + " target " + file.target
            + " would overwrite a source; give --out or --out-dir";
    case BatchFileStatus::SameTarget:
        return "another source already writes " + file.target;
    case BatchFileStatus::Failed:
        return oneLine(file.error, file.target);
    case BatchFileStatus::NotReached:
        return "not converted";
    case BatchFileStatus::Converted:
        break;
    }
    return {};
}

// What a written file could not keep of the text: the conversion succeeded, but never silently.
void reportTextLoss(const std::string& source, const TextLoss& loss)
{
    for (const std::string& message : loss.messages())
        std::cerr << "lumatype-cli: " << source << ": " << message << "\n";
}

// One source to one named file: the --out form.
int convertToFile(const std::string& source, const ExportFormat& format, const std::string& out,
    const std::string& scheme, const std::function<void(const ExportFormat&, TgtCustomDocumentEngine&)>& configure,
    const std::optional<PageDecoration>& decoration)
{
    SourceConverter converter(scheme, FormatterSetup::Default());
    converter.Documents().Configure = configure;
    converter.SetDecoration(decoration);
    std::string target = WithDefaultExtension(out, std::string(format.extension));
    std::error_code ec;
    // A target that is its own source would overwrite the user's text before it is read.
    if (std::filesystem::equivalent(source, target, ec)) {
        std::cerr << "lumatype-cli: " << source << ": the target would overwrite the source\n";
        return 1;
    }
    try {
        for (const auto& written : converter.Convert(source, format, target))
            std::cout << written << "\n";
        reportTextLoss(source, converter.LastTextLoss());
    } catch (const Error& e) {
        std::cerr << "lumatype-cli: " << source << ": " << oneLine(e.what(), target) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunFormats(CliArgs& args)
{
    args.positionals(0, 0, "");
    for (const auto& f : ExportFormats())
        std::cout << f.name << " " << f.extension << "\n";
    return 0;
}

int RunConvert(CliArgs& args)
{
    auto to = args.option("--to");
    if (!to)
        throw UsageError("convert needs --to FORMAT[,FORMAT...] (see lumatype-cli formats)");
    BatchOptions options;
    options.formats = formatsOf(*to);
    std::string out = args.option("--out").value_or("");
    options.outputFolder = args.option("--out-dir").value_or("");
    auto jobs = args.intOption("-j");
    if (auto longJobs = args.intOption("--jobs"))
        jobs = longJobs;
    if (jobs && (*jobs < 1 || *jobs > 256))
        throw UsageError("-j takes a number of files at once from 1 to 256");
    // Each source is highlighted with the scheme of its extension unless --scheme names one.
    options.schemeFile = args.option("--scheme").value_or("");
    if (auto name = args.option("--theme")) {
        // Every format takes the theme's colours through the highlighted text's attributes.
        auto theme = FindTheme(DataFolder(), *name);
        if (!theme)
            throw UsageError("unknown theme " + *name + " (see lumatype-cli themes)");
        ApplyTheme(*theme, GlobalOptions());
    }
    options.configure = takeOptions(args, options.formats);
    options.decoration = TakeDecorationOptions(args);
    // A project saved in the window's Multiple Files tab gives its list of files, before any named here.
    std::vector<std::string> sources;
    if (auto project = args.option("--project"))
        sources = LoadProjectFile(*project);
    for (std::string& source : args.positionals(sources.empty() ? 1 : 0, SIZE_MAX, "source files"))
        sources.push_back(std::move(source));
    if (sources.empty())
        throw UsageError("the project names no files");

    if (!out.empty()) {
        if (sources.size() > 1 || options.formats.size() > 1)
            throw UsageError("--out takes a single source and format; use --out-dir for several");
        if (!options.outputFolder.empty())
            throw UsageError("give --out or --out-dir, not both");
        return convertToFile(
            sources[0], *options.formats[0], out, options.schemeFile, options.configure, options.decoration);
    }
    if (!options.outputFolder.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.outputFolder, ec))
            throw UsageError("--out-dir " + options.outputFolder + " is not a folder");
    }
    options.jobs = jobs ? unsigned(*jobs) : std::max(1u, std::thread::hardware_concurrency());

    // A progress line per file on a terminal.
    const size_t total = sources.size() * options.formats.size();
    size_t done = 0;
    if (isatty(STDERR_FILENO))
        options.finished = [&](const BatchFileResult& file) {
            std::cerr << "[" << ++done << "/" << total << "] " << file.source << " -> " << file.format->name << "\n";
        };

    BatchReport report = RunBatchExport(sources, options, FormatterSetup::Default());
    for (const auto& file : report.files) {
        for (const auto& written : file.written)
            std::cout << written << "\n";
        reportTextLoss(file.source, file.textLoss);
        if (file.status != BatchFileStatus::Converted)
            std::cerr << "lumatype-cli: " << file.source << ": " << reasonOf(file) << "\n";
    }
    if (!report.tidyError.empty())
        std::cerr << "lumatype-cli: " << report.tidyError << "\n";
    std::cerr << "lumatype-cli: " << report.Count(BatchFileStatus::Converted) << " converted, " << report.Skipped()
              << " skipped, " << report.Count(BatchFileStatus::Failed) << " failed (" << sources.size() << " sources, "
              << options.formats.size() << " formats)\n";
    return report.Clean() ? 0 : 1;
}

}  // namespace lumatype::cli
