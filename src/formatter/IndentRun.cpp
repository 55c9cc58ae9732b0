/*
 * Runs the formatter over one editor text or over a list of files, each run inside its own scratch
 * folder of the data folder that holds a fresh copy of the named configuration. IndentText writes
 * the text to a scratch page, runs the formatter on it and reads the page back. IndentFiles sorts
 * the entries into files passed as they are, files with NUL bytes set aside, and files of another
 * encoding passed as UTF-8 copies. Those copies are written back over their files only after the
 * single formatter run has ended.
 */
#include "formatter/IndentRun.h"

#include "formatter/ConfigurationText.h"
#include "formatter/FormatterFiles.h"
#include "formatter/TextRules.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/ScratchFolder.h"
#include "platform/TextEncoding.h"
#include "platform/TextFile.h"

namespace lumatype {
namespace {

// A file of another encoding, indented through a UTF-8 copy in the run's folder.
struct EncodedFile {
    // The file as listed, trimmed; it is written over at the end only if the formatter changed its
    // copy.
    std::string path;
    // The UTF-8 copy in the run folder, which the formatter gets in place of the file itself.
    std::string copy;
    std::string utf8;  // what the copy held before the run
    // Encoding and charset that DecodeText found, used to turn the result back into the file's own
    // encoding.
    TTextEncoding encoding;
    std::string charset;
};

}  // namespace

std::optional<IndentResult> IndentText(
    const std::string& text, const std::string& configurationName, const FormatterSetup& setup)
{
    // Empty text returns before any folder or file is made.
    if (text.empty())
        return std::nullopt;
    ScratchFolder run(setup.dataFolder, RunFolderPrefix);
    std::string config = WriteRunConfiguration(setup.dataFolder, configurationName, run.file("config.txt"));
    const std::string scratch = run.file("Indent.html");
    WriteFileAtomically(scratch, text);

    IndentResult result;
    // The error file is waited for and deleted here, while the batch keeps it for the messages.
    result.run = RunFormatter(setup, run.path(), config, { scratch }, ErrorFileUse::WaitAndDelete, true, false);
    auto bytes = ReadFileBytes(scratch);
    // The formatter rewrites the page in place, so a page missing after the run is an error, not
    // an empty result.
    if (!bytes)
        throw Error("The formatter " + FormatterProgram(setup.dataFolder) + " left no file " + scratch);
    result.text = std::move(*bytes);
    return result;
}

IndentFilesResult IndentFiles(
    const std::vector<std::string>& files, const std::string& configurationName, const FormatterSetup& setup)
{
    ScratchFolder run(setup.dataFolder, RunFolderPrefix);
    std::string config = WriteRunConfiguration(setup.dataFolder, configurationName, run.file("config.txt"));
    IndentFilesResult result;
    std::vector<std::string> entries;
    std::vector<EncodedFile> encoded;
    for (const auto& f : files) {
        // Entries are trimmed and blank ones dropped, so a list with stray blank lines still
        // works.
        std::string entry = Trim(f);
        if (entry.empty())
            continue;
        auto bytes = ReadFileBytes(entry);
        // NUL bytes mark content that is not text: it is listed as skipped. A file that cannot be
        // read is still passed on, for the formatter to report.
        if (bytes && bytes->find('\0') != std::string::npos) {
            result.skipped.push_back(entry);
        } else if (!bytes || IsValidUtf8(*bytes)) {
            entries.push_back(entry);
        } else {
            // The formatter reads UTF-8: it gets the text of the file in its own encoding.
            DecodedText text = DecodeText(*bytes);
            // Copies are named by their order among the encoded files (encoded-0.html,
            // encoded-1.html), so two files of the same name in different folders do not collide.
            EncodedFile e { entry, run.file("encoded-" + std::to_string(encoded.size()) + ".html"), text.utf8,
                text.encoding, text.charset };
            // e.utf8 keeps this text so that the copy can be compared with it after the run.
            WriteFileAtomically(e.copy, e.utf8);
            entries.push_back(e.copy);
            encoded.push_back(std::move(e));
        }
    }
    // With no entry left, the formatter is not started and result.run stays empty.
    if (!entries.empty())
        result.run = RunFormatter(setup, run.path(), config, entries, ErrorFileUse::Keep, false, true);
    // Each reformatted copy goes back over its file, in the file's encoding.
    for (const EncodedFile& e : encoded) {
        auto indented = ReadFileBytes(e.copy);
        // A copy the formatter left unchanged or removed is not written back, so an untouched file
        // keeps its exact bytes.
        if (indented && *indented != e.utf8)
            WriteFileAtomically(e.path, EncodeTextWithReferences(*indented, e.encoding, e.charset));
    }
    return result;
}

}  // namespace lumatype
