// Golden pages: every page in tests/highlight/golden/ is highlighted with data/html.sch, every
// page of a folder golden/NAME/ with data/NAME.sch (a language's own pages), and each is
// compared with its ".expected" file, which holds one line per line of the page and one
// character per character of that line: the attribute number in base 36 ('1' text, '3' tag,
// 'a' script comment, …; see HtmlPages.h). A character of several bytes shows the attribute
// of its first byte. scripts/regen-highlight-golden rewrites the expected files (it runs this
// test with LUMATYPE_UPDATE_GOLDEN=1); review the difference before committing it.
#include "HtmlPages.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

namespace {

namespace fs = std::filesystem;

std::string goldenDir() { return sourceDir() + "/tests/highlight/golden"; }

char attrCode(int attr)
{
    constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    return attr >= 0 && attr < 36 ? digits[attr] : '?';
}

// The expected-file text for a page: per line, one code per character.
std::string pageCodes(TSyntaxParser& parser, const std::vector<std::string>& lines)
{
    const Parsed parsed = ParseLines(parser, lines);
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t k = 0; k < lines[i].size(); ++k)
            if ((static_cast<unsigned char>(lines[i][k]) & 0xC0) != 0x80)  // not a UTF-8 continuation byte
                out += attrCode(parsed.attrs[i][k]);
        out += '\n';
    }
    return out;
}

// A page, as its path under golden/, and the scheme of data/ that highlights it.
struct GoldenPage {
    std::string page;
    std::string scheme;
};

std::vector<GoldenPage> goldenPages()
{
    std::vector<GoldenPage> pages;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(goldenDir())) {
        if (!e.is_regular_file() || e.path().extension() == ".expected")
            continue;
        const fs::path relative = fs::relative(e.path(), goldenDir());
        const std::string folder = relative.parent_path().string();
        pages.push_back({ relative.string(), folder.empty() ? "html.sch" : folder + ".sch" });
    }
    std::sort(pages.begin(), pages.end(), [](const GoldenPage& a, const GoldenPage& b) { return a.page < b.page; });
    return pages;
}

}  // namespace

TEST(HighlightGolden, PagesMatchTheirExpectedAttributes)
{
    const bool update = std::getenv("LUMATYPE_UPDATE_GOLDEN") != nullptr;
    const std::vector<GoldenPage> pages = goldenPages();
    ASSERT_GE(pages.size(), 10u) << goldenDir();
    for (const auto& [page, scheme] : pages) {
        ASSERT_TRUE(fs::exists(sourceDir() + "/data/" + scheme)) << page << ": no scheme data/" << scheme;
        TSyntaxParser parser;
        loadDataScheme(parser, scheme);
        const std::vector<std::string> lines = fileLines(goldenDir() + "/" + page);
        const std::string got = pageCodes(parser, lines);
        const std::string expectedPath = goldenDir() + "/" + page + ".expected";
        if (update) {
            writeFile(expectedPath, got);
            continue;
        }
        ASSERT_TRUE(fs::exists(expectedPath)) << expectedPath << " is missing: run scripts/regen-highlight-golden";
        const std::vector<std::string> want = textLines(readFile(expectedPath));
        const std::vector<std::string> have = textLines(got);
        const size_t n = std::max(want.size(), have.size());
        for (size_t i = 0; i < n; ++i) {
            const std::string w = i < want.size() ? want[i] : "(no line)";
            const std::string h = i < have.size() ? have[i] : "(no line)";
            if (w == h)
                continue;
            size_t col = 0;
            while (col < w.size() && col < h.size() && w[col] == h[col])
                ++col;
            ADD_FAILURE() << page << " line " << i + 1 << ", first difference at character " << col + 1 << "\n"
                          << "  page:     " << (i < lines.size() ? lines[i] : "") << "\n"
                          << "  expected: " << w << "\n"
                          << "  actual:   " << h << "\n"
                          << "  " << std::string(col + 10, ' ') << "^";
            break;  // the first differing line of each page
        }
    }
}
