/*
 * Builds the settings for a Word or OpenDocument export. The page size, orientation and margins
 * are copied from the page setup. Each band template is split into left, centre and right parts,
 * its variables are expanded, and the result is cut into pieces of text and page-number or
 * page-count fields. Expansion works in UTF-16 with the document information and the source-path
 * variables, and the fields are then found by a search for the two tags that ignores letter case.
 */
#include "convert/OfficeSetup.h"

#include "engine/gtVariables.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <cctype>

namespace lumatype {
namespace {

// Where `name` ("<%Pg#%>") starts in `text` from `from` on, in any letter case.
size_t findNoCase(std::string_view text, std::string_view name, size_t from)
{
    // `from` must not exceed the text's size, since it is added to begin().
    auto it = std::search(
        text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    return it == text.end() ? std::string_view::npos : static_cast<size_t>(it - text.begin());
}

std::vector<TDCBandPiece> pieces(const std::string& text)
{
    std::vector<TDCBandPiece> out;
    size_t at = 0;
    for (;;) {
        // Both tags are searched for from the same place, and the earlier one wins. When neither
        // is found, both are npos.
        const size_t page = findNoCase(text, "<%Pg#%>", at), count = findNoCase(text, "<%PgCnt%>", at);
        const size_t next = std::min(page, count);
        // The text before the tag becomes a piece; with no tag left, the rest of the text does.
        // Two tags in a row add no empty piece.
        if (next > at)
            out.push_back({ TDCBandPiece::Text, text.substr(at, next == std::string::npos ? text.npos : next - at) });
        if (next == std::string::npos)
            break;
        out.push_back({ next == page ? TDCBandPiece::PageNumber : TDCBandPiece::PageCount, {} });
        // The search skips the tag: 7 characters for <%Pg#%> or 9 for <%PgCnt%>. For example,
        // "Page <%Pg#%>/<%PgCnt%>" gives Text "Page ", PageNumber, Text "/", PageCount.
        at = next + (next == page ? 7 : 9);
    }
    return out;
}

}  // namespace

TDCBandParts OfficeBandParts(const std::string& bandTemplate, const std::string& sourcePath, const TgtDocInfo& info)
{
    TDCBandParts parts;
    if (bandTemplate.empty())
        return parts;
    const auto split = SplitBandTemplate(bandTemplate);
    TgtVariableValues values;
    values.docInfo = &info;
    // SourceVariables writes any name it does not know back as <%name%>, which leaves the page
    // tags in the text for pieces to find.
    values.calc = SourceVariables(sourcePath);
    for (size_t i = 0; i < split.size(); ++i)
        parts[i] = pieces(Utf16ToUtf8(ExpandTextVariables(Utf8ToUtf16(split[i]), values)));
    return parts;
}

TDCOfficeSetup MakeOfficeSetup(
    const PageSetup& page, const PageDecoration& decoration, const std::string& sourcePath, const TgtDocInfo& info)
{
    TDCOfficeSetup setup;
    setup.pageWidthMm = page.PageWidthMm();
    setup.pageHeightMm = page.PageHeightMm();
    setup.landscape = page.landscape;
    setup.marginLeftMm = page.marginLeftMm;
    setup.marginTopMm = page.marginTopMm;
    setup.marginRightMm = page.marginRightMm;
    setup.marginBottomMm = page.marginBottomMm;
    setup.header = OfficeBandParts(decoration.Header, sourcePath, info);
    setup.footer = OfficeBandParts(decoration.Footer, sourcePath, info);
    setup.bandFont = kBandFontName;
    setup.bandSize = kBandFontSize;
    setup.lineNumbers = decoration.LineNumbers;
    setup.title = Utf16ToUtf8(info.Title);
    setup.author = Utf16ToUtf8(info.Author);
    return setup;
}

}  // namespace lumatype
