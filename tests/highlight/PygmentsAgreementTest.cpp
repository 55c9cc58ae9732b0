// data/html.sch against an independent lexer: Pygments' HTML lexer (Debian python3-pygments)
// categorises the golden pages and the corpus pages (pygments_categories.py, one letter per
// byte), we categorise them from our attribute numbers (HtmlPages.h), and the two must agree on
// the non-blank bytes of every page, with every category found again by us. The script names
// the places where Pygments is plainly wrong and corrects them; the test prints those names.
#include "HtmlPages.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

using namespace lumatype;
using namespace lumatype::test;

namespace {

namespace fs = std::filesystem;

constexpr double kPageAgreement = 0.99;   // of the non-blank bytes of each page
constexpr double kCategoryRecall = 0.98;  // of Pygments' bytes of a category, over all pages

const std::string kCategories = "pctnvedx";

const char* categoryName(char c)
{
    switch (c) {
    case 'p':
        return "text";
    case 'c':
        return "comment";
    case 't':
        return "tag";
    case 'n':
        return "attribute name";
    case 'v':
        return "attribute value";
    case 'e':
        return "entity";
    case 'd':
        return "doctype";
    case 'x':
        return "embedded code";
    default:
        return "unknown";
    }
}

struct PygmentsPage {
    std::string letters;
    std::vector<std::string> exceptions;  // "name count"
};

// Runs the script once over all pages (one interpreter start).
std::vector<PygmentsPage> pygmentsCategories(const std::vector<std::string>& paths)
{
    // Debian's interpreter is the one python3-pygments installs into.
    const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    std::vector<std::string> args { sourceDir() + "/tests/highlight/pygments_categories.py" };
    args.insert(args.end(), paths.begin(), paths.end());
    const RunOutput run = runProgram(python, args);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<PygmentsPage> pages;
    for (const std::string& line : textLines(run.out)) {
        if (!line.empty() && line[0] == '=')
            pages.push_back({ line.substr(1), {} });
        else if (!line.empty() && line[0] == '!' && !pages.empty())
            pages.back().exceptions.push_back(line.substr(2));
    }
    return pages;
}

struct Tally {
    size_t bytes = 0, agreed = 0;
    std::map<char, std::pair<size_t, size_t>> recall;  // Pygments' category → (bytes, also ours)
    std::map<std::pair<char, char>, size_t> confused;  // (Pygments', ours) → bytes

    void add(const Tally& t)
    {
        bytes += t.bytes;
        agreed += t.agreed;
        for (const auto& [c, r] : t.recall) {
            recall[c].first += r.first;
            recall[c].second += r.second;
        }
        for (const auto& [k, n] : t.confused)
            confused[k] += n;
    }
    double agreement() const { return bytes ? double(agreed) / double(bytes) : 1.0; }
    std::string worstConfusions() const
    {
        std::vector<std::pair<size_t, std::pair<char, char>>> v;
        for (const auto& [k, n] : confused)
            v.push_back({ n, k });
        std::sort(v.rbegin(), v.rend());
        std::string out;
        for (size_t i = 0; i < v.size() && i < 3; ++i)
            out += std::string(out.empty() ? "" : ", ") + categoryName(v[i].second.first) + " taken for "
                + categoryName(v[i].second.second) + " " + std::to_string(v[i].first);
        return out;
    }
};

Tally compare(const std::string& text, const std::vector<int>& ours, const std::string& theirs)
{
    Tally t;
    for (size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) <= 32)
            continue;
        const char mine = HtmlCategory(ours[i]), pyg = theirs[i];
        ++t.bytes;
        ++t.recall[pyg].first;
        if (mine == pyg) {
            ++t.agreed;
            ++t.recall[pyg].second;
        } else {
            ++t.confused[{ pyg, mine }];
        }
    }
    return t;
}

}  // namespace

TEST(PygmentsAgreement, GoldenAndCorpusPagesAgreeWithPygmentsHtmlLexer)
{
    std::vector<std::string> paths;
    for (const fs::directory_entry& e : fs::directory_iterator(sourceDir() + "/tests/highlight/golden"))
        if (e.is_regular_file() && e.path().extension() != ".expected")
            paths.push_back(e.path().string());
    std::sort(paths.begin(), paths.end());
    for (const char* page : { "small.html", "medium.html", "large.html" })
        paths.push_back(corpusDir() + "/whatwg-html/" + page);

    const std::vector<PygmentsPage> theirs = pygmentsCategories(paths);
    ASSERT_EQ(theirs.size(), paths.size()) << "the Pygments script gave no result for some pages";

    TSyntaxParser parser;
    loadHtmlScheme(parser);
    Tally all;
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string text = readFile(paths[i]);
        ASSERT_EQ(theirs[i].letters.size(), text.size()) << paths[i];
        const Tally t = compare(text, PageAttributes(parser, text), theirs[i].letters);
        all.add(t);
        const std::string name = fs::path(paths[i]).filename().string();
        std::string exceptions;
        for (const std::string& e : theirs[i].exceptions)
            exceptions += " [Pygments exception: " + e + "]";
        std::printf("%-26s %7.3f %% (%zu of %zu non-blank bytes differ)%s\n", name.c_str(), 100 * t.agreement(),
            t.bytes - t.agreed, t.bytes, exceptions.c_str());
        EXPECT_GE(t.agreement(), kPageAgreement) << name << ": " << t.worstConfusions();
    }
    for (char c : kCategories) {
        const auto [bytes, found] = all.recall[c];
        const double recall = bytes ? double(found) / double(bytes) : 1.0;
        std::printf("recall of %-16s %7.3f %% (%zu of %zu bytes missed)\n", categoryName(c), 100 * recall,
            bytes - found, bytes);
        EXPECT_GT(bytes, 0u) << categoryName(c) << " never occurs: the pages no longer cover it";
        EXPECT_GE(recall, kCategoryRecall) << categoryName(c);
    }
}
