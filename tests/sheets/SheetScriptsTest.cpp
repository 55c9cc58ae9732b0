// Pages in many scripts converted by lumatype-cli to each spreadsheet format and read back by the
// programs users open them with: every source line comes back as its row's cells, except the
// characters the conversion reported it could not write, which come back as "?".
#include "SheetSupport.h"

#include "platform/CodePage.h"
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// What a reader gives back of a format's text.
enum class Reads {
    All,    // every character the file holds
    Cp850,  // LibreOffice's Lotus reader: code page 850, none of the other Lotus character groups
    Ascii,  // Gnumeric's Quattro Pro reader: ISO 8859-1, which shares only ASCII with code page 437
};

struct Reading {
    std::string format;
    std::string reader;
    Reads reads;
};

// The first reading of a format reads all of it: the rows it finds for each line are where a
// reader that shows less of the text finds the line.
const Reading kReadings[] = {
    { "xls", "xlrd", Reads::All },  // through each cell's font's character set (read_sheet.py)
    { "xls", "LibreOffice", Reads::All },
    { "wk1", "ssconvert", Reads::All },
    { "wk1", "LibreOffice", Reads::Cp850 },
    { "wb1", "LibreOffice", Reads::All },
    { "wb1", "ssconvert", Reads::Ascii },
};

struct Page {
    std::string file;
    // Per format, the lines (by their start) that may lose characters: every other line must come
    // back whole.
    std::map<std::string, std::vector<std::u32string>> lossy;
};

const std::vector<std::u32string> kEveryScriptLines
    = { U"<p>Русский", U"<p>Ελληνικά", U"<p>Polski", U"<p>עברית", U"<p>العربية", U"<p>हिन्दी", U"<p>ไทย", U"<p>日本語",
          U"<p>中文", U"<p>한국어", U"<p>Typography", U"<script>", U"<p>Emoji" };

const std::vector<Page> kPages = {
    // The workbook takes a double-byte page for the Han, kana and Hangul; the Greek, Polish,
    // Hebrew, Thai and typography cells whose bytes that page reads as text go out in their own
    // pages; Hindi and the emoji are in no code page.
    { "every-script.html",
        { { "xls",
              { U"<p>Ελληνικά", U"<p>Polski", U"<p>עברית", U"<p>العربية", U"<p>हिन्दी", U"<p>ไทย", U"<p>Typography",
                  U"<p>Emoji" } },
            { "wk1", { U"<p>Emoji" } }, { "wb1", kEveryScriptLines } } },
    // Code page 1251 for the Russian, the Greek cells in 1253.
    { "russian-greek.html",
        { { "xls", {} }, { "wk1", {} },
            { "wb1", { U"<head>", U"<p>Съешь", U"<p>Широкая", U"<p>Ελληνικά", U"<p>Ξεσκεπάζω" } } } },
    { "japanese-euc-jp.html", { { "xls", {} }, { "wk1", {} }, { "wb1", { U"<head>", U"<p>" } } } },
};

std::u32string codePoints(const std::string& utf8)
{
    const std::u16string units = Utf8ToUtf16(utf8);
    std::u32string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size()) {
            out += static_cast<char32_t>(0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else
            out += c;
    }
    return out;
}

std::u32string stripped(const std::u32string& s)
{
    std::u32string out;
    for (char32_t c : s)
        if (c != U' ' && c != U'\t' && c != U'\r' && c != U'\n')
            out += c;
    return out;
}

std::string utf8(const std::u32string& s)
{
    std::u16string units;
    for (char32_t c : s) {
        if (c >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else
            units += static_cast<char16_t>(c);
    }
    return Utf16ToUtf8(units);
}

// The page's non-blank lines without their blanks.
std::vector<std::u32string> SourceLines(const std::string& file)
{
    std::istringstream in(DecodeText(readFile(file)).utf8);
    std::vector<std::u32string> lines;
    std::string line;
    while (std::getline(in, line))
        if (auto s = stripped(codePoints(line)); !s.empty())
            lines.push_back(s);
    return lines;
}

// Each row's cells in column order, joined without their blanks.
std::vector<std::u32string> RowTexts(const SheetCells& cells)
{
    std::vector<std::u32string> rows;
    int current = -1;
    for (const auto& [at, v] : cells) {
        if (at.first != current) {
            rows.emplace_back();
            current = at.first;
        }
        rows.back() += stripped(codePoints(v));
    }
    std::erase_if(rows, [](const std::u32string& r) { return r.empty(); });
    return rows;
}

bool rightToLeft(const std::u32string& s)
{
    return std::any_of(s.begin(), s.end(), [](char32_t c) { return c >= 0x0590 && c <= 0x08FF; });
}

// How many characters of `want` came back as "?" in `got`; nothing when they differ otherwise. A
// line with right-to-left text is laid out in visual order: its row holds the line's characters
// in another order.
std::optional<long long> Replacements(const std::u32string& want, const std::u32string& got)
{
    if (want.size() == got.size()) {
        long long n = 0;
        bool same = true;
        for (std::size_t i = 0; i < want.size() && same; ++i) {
            if (got[i] == want[i])
                continue;
            same = got[i] == U'?';
            ++n;
        }
        if (same)
            return n;
    }
    if (!rightToLeft(want))
        return std::nullopt;
    std::u32string a = want, b = got;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::u32string missing, extra;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(missing));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(extra));
    if (extra.size() != missing.size() || extra.find_first_not_of(U'?') != std::u32string::npos)
        return std::nullopt;
    return static_cast<long long>(extra.size());
}

// Whether every run of characters the reader shows comes back (in order, but for right-to-left lines).
bool RunsComeBack(const std::u32string& want, const std::u32string& got, Reads reads)
{
    auto shown = [&](char32_t c) {
        return c < 0x80 || (reads == Reads::Cp850 && c < 0x10000 && CodePageHolds(static_cast<char16_t>(c), 850));
    };
    std::size_t from = 0;
    for (std::size_t i = 0; i < want.size();) {
        std::size_t end = i;
        while (end < want.size() && shown(want[end]))
            ++end;
        if (end > i) {
            const std::size_t at = got.find(want.substr(i, end - i), rightToLeft(want) ? 0 : from);
            if (at == std::u32string::npos)
                return false;
            from = at + (end - i);
        }
        i = end + 1;
    }
    return true;
}

// The characters lumatype-cli reported it could not write ("N characters could not be written in
// code page P", one line per page).
long long ReportedLosses(const std::string& err)
{
    static const std::regex line(R"((\d+) characters? could not be written in code page \d+)");
    long long n = 0;
    for (auto it = std::sregex_iterator(err.begin(), err.end(), line); it != std::sregex_iterator(); ++it)
        n += std::stoll((*it)[1].str());
    return n;
}

// Compares the rows with the source lines. A long line wraps into the rows below it: a reader
// of all the text finds how many rows each line took (`rowsOfLine`), a reader of less of it is
// given them.
void ExpectLinesComeBack(const std::vector<std::u32string>& source, const std::vector<std::u32string>& rows,
    const Reading& reading, const std::vector<std::u32string>& lossy, long long reported,
    std::vector<std::size_t>& rowsOfLine)
{
    SCOPED_TRACE(reading.format + " through " + reading.reader);
    if (reading.reads == Reads::All)
        rowsOfLine.clear();
    long long replaced = 0;
    std::size_t row = 0;
    for (std::size_t line = 0; line < source.size(); ++line) {
        const std::u32string& want = source[line];
        std::u32string got;
        if (reading.reads != Reads::All) {
            ASSERT_LT(line, rowsOfLine.size());
            for (std::size_t k = 0; k < rowsOfLine[line] && row < rows.size(); ++k)
                got += rows[row++];
            EXPECT_TRUE(RunsComeBack(want, got, reading.reads)) << utf8(want) << "\n" << utf8(got);
            continue;
        }
        const std::size_t first = row;
        while (row < rows.size() && got.size() < want.size())
            got += rows[row++];
        rowsOfLine.push_back(row - first);
        const auto n = Replacements(want, got);
        ASSERT_TRUE(n.has_value()) << utf8(want) << "\n" << utf8(got);
        const bool mayLose = std::any_of(
            lossy.begin(), lossy.end(), [&](const std::u32string& start) { return want.rfind(start, 0) == 0; });
        EXPECT_TRUE(*n == 0 || mayLose) << utf8(want) << "\n" << utf8(got);
        replaced += *n;
    }
    EXPECT_EQ(row, rows.size());
    if (reading.reads == Reads::All) {
        EXPECT_EQ(replaced, reported);
    }
}

}  // namespace

TEST(SheetScripts, EveryLineComesBackFromEveryReader)
{
    if (!HaveWorkbookReaders() || !HaveSsconvert() || !HaveLibreOffice())
        GTEST_SKIP() << "xlrd, olefile, ssconvert or LibreOffice missing";
    TempDir dir;
    struct Written {
        const Page* page;
        std::string format, file;
        long long reported = 0;
    };
    std::vector<Written> written;
    for (const auto& page : kPages)
        for (const std::string format : { "xls", "wk1", "wb1" }) {
            const std::string source = fixturesDir() + "/scripts/" + page.file;
            const std::string out
                = dir.file(std::filesystem::path(page.file).stem().string() + "-" + format + "." + format);
            RunOutput r
                = runProgram(cliPath(), { "--data", dataDir(), "convert", "--to", format, "--out", out, source });
            ASSERT_EQ(r.status, 0) << r.err;
            written.push_back(Written { &page, format, out, ReportedLosses(r.err) });
        }
    std::vector<std::string> files;
    for (const auto& w : written)
        files.push_back(w.file);
    std::string loMessages;
    const auto libreOffice = LibreOfficeSheets(files, dir, loMessages);

    for (const auto& w : written) {
        SCOPED_TRACE(w.page->file);
        const auto source = SourceLines(fixturesDir() + "/scripts/" + w.page->file);
        const auto& lossy = w.page->lossy.at(w.format);
        std::vector<std::size_t> rowsOfLine;
        for (const auto& reading : kReadings) {
            if (reading.format != w.format)
                continue;
            SheetCells cells;
            if (reading.reader == "xlrd") {
                WorkbookRead read = ReadWorkbook(w.file);
                ASSERT_EQ(read.status, 0) << read.error;
                EXPECT_TRUE(read.log.empty()) << read.log.front();
                ASSERT_EQ(read.sheets.size(), 1u);
                cells = read.sheets[0];
            } else if (reading.reader == "ssconvert") {
                std::string messages;
                auto csv = SsconvertSheets(w.file, messages);
                EXPECT_EQ(messages, "");
                cells = CsvCells(csv.at(0));
            } else {
                ASSERT_TRUE(libreOffice.count(w.file)) << loMessages;
                cells = CsvCells(libreOffice.at(w.file));
            }
            ExpectLinesComeBack(source, RowTexts(cells), reading, lossy, w.reported, rowsOfLine);
        }
    }
}
