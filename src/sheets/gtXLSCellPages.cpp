#include "sheets/gtXLSCellPages.h"

#include "platform/CodePage.h"

#include <algorithm>

namespace lumatype {

namespace {

// Whether a reader that takes the bytes in `page` reads them as text and gives them back unchanged.
bool readsAsText(const std::string& bytes, int page, const TgtCodePageCoverage& coverage)
{
    const std::u16string text = CodePageToUnicode(bytes, page);
    return std::all_of(text.begin(), text.end(), [&](char16_t ch) { return coverage.Holds(ch, page); })
        && UnicodeToCodePage(text, page) == bytes;
}

}  // namespace

int CellCodePage(std::u16string_view text, int workbookPage, const TgtCodePageCoverage& coverage)
{
    const std::size_t own = coverage.HeldCount(text, workbookPage);
    const std::size_t beyondAscii
        = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char16_t ch) { return ch >= 0x80; }));
    if (own == beyondAscii)
        return workbookPage;
    std::vector<std::pair<std::size_t, int>> better;  // (characters held, page)
    for (int page : kSheetCodePages) {
        // A font of code page 1252 names the ANSI character set, which LibreOffice reads as the
        // workbook's page.
        if (page == workbookPage || page == 1252)
            continue;
        const std::size_t held = coverage.HeldCount(text, page);
        if (held > own)
            better.emplace_back(held, page);
    }
    std::stable_sort(better.begin(), better.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<bool> replaced;
    for (const auto& [held, page] : better) {
        const std::u16string written = coverage.Held(text, page, replaced);
        const std::string bytes = UnicodeToCodePage(written, page);
        // A letter that code page 1258 writes as a letter and a combining mark comes back as two
        // characters from most readers: a single-byte page is taken only when it needs no such pair.
        const bool whole = IsDoubleByteCodePage(page) || bytes.size() == written.size();
        if (whole && readsAsText(bytes, workbookPage, coverage))
            return page;
    }
    return workbookPage;
}

void TgtCellPageFormats::Clear()
{
    fonts_.clear();
    formats_.clear();
    fontIndex_.clear();
    formatIndex_.clear();
}

int TgtCellPageFormats::CellXF(int xf, int codePage, const std::vector<TgtCellAttrib>& attribs, int fontRecords)
{
    const int attrib = xf - kFirstCellXF;
    if (attrib < 0 || attrib >= static_cast<int>(attribs.size()))
        return xf;
    if (auto it = formatIndex_.find({ xf, codePage }); it != formatIndex_.end())
        return it->second;
    const int record = attribs[static_cast<std::size_t>(attrib)].FontIndex;
    auto font = fontIndex_.find({ record, codePage });
    if (font == fontIndex_.end()) {
        fonts_.push_back(FontCopy { record, codePage });
        font = fontIndex_.emplace(std::make_pair(record, codePage), fontRecords + static_cast<int>(fonts_.size()) - 1)
                   .first;
    }
    formats_.push_back(FormatCopy { attrib, font->second });
    const int copy = kFirstCellXF + static_cast<int>(attribs.size() + formats_.size()) - 1;
    formatIndex_.emplace(std::make_pair(xf, codePage), copy);
    return copy;
}

}  // namespace lumatype
