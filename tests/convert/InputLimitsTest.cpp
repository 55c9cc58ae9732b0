// Sources at the limits of size and shape (hundreds of megabytes, one endless line, a million
// empty lines) and sources or targets the program may not touch: each conversion ends with a
// correct file or with a one-line error naming the file, leaves no partial target, and stays
// within 40 times the source in memory.
#include "support/TestPaths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

#ifdef __SANITIZE_ADDRESS__
// Sanitized programs run many times slower and their shadow memory says nothing of ours.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
constexpr size_t kSanitizedMaxBytes = 500'000;
const std::string kEndMark = "END-OF-SOURCE";

// The lines of the program's own error output (a sanitizer build adds a table of the leak
// suppressions it used).
long errorLines(const std::string& err)
{
    const std::string own = ownErrors(err);
    return std::count(own.begin(), own.end(), '\n');
}

// Writes `count` copies of `piece` and then the end mark; gives the file's size.
size_t writeRepeated(const std::string& path, const std::string& piece, size_t count, const std::string& tail)
{
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 0; i < count; ++i)
        out << piece;
    out << tail;
    return piece.size() * count + tail.size();
}

// A page carrying inline images as base64 text, 76 characters a line: the shape of the largest
// real pages.
size_t writeDataPage(const std::string& path, size_t bytes)
{
    std::string chunk = "<img src=\"data:image/png;base64,\n";
    std::uint32_t seed = 12345;
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int line = 0; line < 1000; ++line) {
        for (int k = 0; k < 76; ++k) {
            seed = seed * 1103515245u + 12345u;
            chunk += digits[(seed >> 16) & 63];
        }
        chunk += '\n';
    }
    chunk += "\">\n";
    return writeRepeated(path, chunk, bytes / chunk.size(), kEndMark + "\n");
}

// Words with a link every kilobyte, and not one line break.
size_t writeLongLine(const std::string& path, size_t bytes)
{
    std::string words;
    for (int k = 0; k < 16; ++k)
        words += "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefgh ";
    const std::string piece = "<a href=\"#\">" + words + "</a> ";
    return writeRepeated(path, piece, bytes / piece.size(), kEndMark);
}

size_t writeEmptyLines(const std::string& path, size_t lines) { return writeRepeated(path, "\n", lines, kEndMark); }

// The start and the end every file of the format has.
void expectWhole(const std::string& target, const std::string& format)
{
    std::ifstream in(target, std::ios::binary);
    std::string head(16, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    const auto size = static_cast<std::streamoff>(fs::file_size(target));
    std::string tail(std::min<std::streamoff>(size, 4096), '\0');
    in.seekg(size - std::streamoff(tail.size()));
    in.read(tail.data(), std::streamsize(tail.size()));
    if (format == "rtf") {
        EXPECT_EQ(head.substr(0, 5), "{\\rtf");
        EXPECT_NE(tail.find(kEndMark), std::string::npos);
        EXPECT_EQ(tail.back(), '}');
    } else if (format == "html-raw") {
        EXPECT_NE(tail.find(kEndMark), std::string::npos);
        EXPECT_EQ(tail.substr(tail.size() - 7), "</Html>");
    } else {
        ADD_FAILURE() << "no check for " << format;
    }
}

struct Source {
    const char* name;
    std::function<size_t(const std::string&)> write;  // gives the size written
};

struct Case {
    const char* format;
    std::vector<std::string> options;
    bool converts;  // else a one-line error above the page limit, nothing written
};

// Converts the source once per case, checking each ends as the case says.
void convertEach(const Source& source, std::initializer_list<Case> cases)
{
    TempDir dir;
    writeFile(dir.file("tiny.html"), "<p>x</p>\n");
    const size_t bytes = source.write(dir.file(source.name));
    if (kSanitized && bytes > kSanitizedMaxBytes)
        GTEST_SKIP() << source.name << " is too large for the sanitizer build";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(source.name) + " " + c.format);
        // What the program needs for a source of nothing, to measure the source's share above it.
        const std::string tinyTarget = dir.file(std::string("tiny.") + c.format);
        const RunOutput tiny
            = runProgram(cliPath(), { "convert", "--to", c.format, "--out", tinyTarget, dir.file("tiny.html") });
        ASSERT_EQ(tiny.status, 0) << tiny.err;
        for (const auto& f : fs::directory_iterator(dir.path()))
            if (f.path().filename().string().starts_with("tiny") && f.path().filename() != "tiny.html")
                fs::remove(f.path());

        const std::string target = dir.file(std::string("out.") + c.format);
        std::vector<std::string> args { "convert", "--to", c.format, "--out", target };
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(dir.file(source.name));
        const RunOutput r = runProgram(cliPath(), args);
        if (c.converts) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, target + "\n");
            if (fs::exists(target))
                expectWhole(target, c.format);
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(errorLines(r.err), 1) << r.err;
            EXPECT_NE(r.err.find(source.name), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("pages"), std::string::npos) << r.err;
        }
        // Nothing beside the source but the target it converted to: no page images of an
        // abandoned document, no temporary files.
        for (const auto& f : fs::directory_iterator(dir.path())) {
            const std::string name = f.path().filename().string();
            if (name != source.name && name != "tiny.html" && !(c.converts && f.path() == target))
                ADD_FAILURE() << "left behind: " << name;
        }
        fs::remove(target);
        if (!kSanitized) {
            // Above what a source of nothing needs, 40 bytes for each byte of the source, however
            // it is cut into lines (a million empty ones included).
            const double allowedKb = double(tiny.peakKb) + 40.0 * double(bytes) / 1024;
            EXPECT_LE(double(r.peakKb), allowedKb) << "peak " << r.peakKb << " KiB for " << bytes << " bytes";
        }
    }
}

}  // namespace

// The fast roads take the largest pages whole.
TEST(InputLimits, DataPageOf200MB)
{
    convertEach({ "data-200mb.html", [](const std::string& p) { return writeDataPage(p, 200'000'000); } },
        { { "rtf", {}, true }, { "html-raw", {}, true } });
}

// One paragraph of some 13,000 pages: the text roads write it; the page roads stop at the page
// limit, lowered to keep the test short (the continuous sheet's pages hold lines as wide as its
// columns, some 550 pages of it).
TEST(InputLimits, SingleLineOf50MB)
{
    convertEach({ "line-50mb.html", [](const std::string& p) { return writeLongLine(p, 50'000'000); } },
        { { "rtf", {}, true }, { "html-raw", {}, true }, { "pdf", { "--max-pages", "1000" }, false },
            { "xls", { "--max-pages", "100" }, false }, { "png", { "--max-pages", "20" }, false } });
}

// Some 20,000 pages: past the default limit of the page roads (lowered for the page images, a
// second a page).
TEST(InputLimits, MillionEmptyLines)
{
    convertEach({ "empty-lines.html", [](const std::string& p) { return writeEmptyLines(p, 1'000'000); } },
        { { "rtf", {}, true }, { "html-raw", {}, true }, { "pdf", {}, false }, { "xls", {}, false },
            { "png", { "--max-pages", "50" }, false } });
}

// A source the user may not read and a target folder the user may not write. Root may do both,
// so for root the program runs as the unprivileged user 65534.
TEST(InputLimits, UnreadableSourceAndReadOnlyTargetFolder)
{
    std::vector<std::string> prefix;
    if (geteuid() == 0) {
        if (!haveProgram("setpriv"))
            GTEST_SKIP() << "running as root without setpriv to drop the privilege";
        prefix = { "--reuid=65534", "--regid=65534", "--clear-groups", cliPath() };
    }
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    writeFile(dir.file("page.html"), "<p>readable</p>\n");
    writeFile(dir.file("secret.html"), "<p>not for you</p>\n");
    fs::create_directory(dir.file("locked"));
    fs::create_directory(dir.file("open"));
    fs::permissions(dir.file("page.html"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.file("open"), fs::perms::all);
    if (geteuid() == 0) {
        fs::permissions(dir.file("secret.html"), fs::perms::owner_read | fs::perms::owner_write);
        fs::permissions(dir.file("locked"),
            fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec | fs::perms::group_read
                | fs::perms::others_read);
    } else {
        fs::permissions(dir.file("secret.html"), fs::perms::none);
        fs::permissions(dir.file("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    }
    const std::string program = prefix.empty() ? cliPath() : "setpriv";
    auto convert = [&](const std::string& format, const std::string& target, const std::string& source) {
        std::vector<std::string> args = prefix;
        for (const std::string& a :
            { std::string("convert"), std::string("--to"), format, std::string("--out"), target, source })
            args.push_back(a);
        return runProgram(program, args);
    };
    for (const char* format : { "rtf", "html-raw", "pdf", "xls", "png" }) {
        SCOPED_TRACE(format);
        // The same user converts a readable source into a writable folder.
        const std::string good = dir.file(std::string("open/page.") + format);
        RunOutput ok = convert(format, good, dir.file("page.html"));
        EXPECT_EQ(ok.status, 0) << ok.err;

        RunOutput unreadable = convert(format, dir.file(std::string("open/secret.") + format), dir.file("secret.html"));
        EXPECT_EQ(unreadable.status, 1);
        EXPECT_EQ(errorLines(unreadable.err), 1) << unreadable.err;
        EXPECT_NE(unreadable.err.find("secret.html"), std::string::npos) << unreadable.err;

        const std::string locked = dir.file(std::string("locked/page.") + format);
        RunOutput readOnly = convert(format, locked, dir.file("page.html"));
        EXPECT_EQ(readOnly.status, 1);
        EXPECT_EQ(errorLines(readOnly.err), 1) << readOnly.err;
        EXPECT_NE(readOnly.err.find("locked/page"), std::string::npos) << readOnly.err;
        EXPECT_TRUE(fs::is_empty(dir.file("locked")));
    }
}

// A named pipe nobody writes to reads as an empty source instead of waiting for ever.
TEST(InputLimits, NamedPipeWithoutWriterDoesNotWait)
{
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("pipe.html").c_str(), 0600), 0);
    RunOutput r
        = runProgram(cliPath(), { "convert", "--to", "pdf", "--out", dir.file("out.pdf"), dir.file("pipe.html") });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir.file("out.pdf")));
}
