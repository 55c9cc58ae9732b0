// The block-level operations of the RTF writer (paragraphs, lists, tables, links, pictures,
// rules, pages), which the export of highlighted text does not use.
#include "export/dcRTFExporter.h"

#include "platform/SystemInfo.h"
#include "platform/TextFile.h"

#include <algorithm>

namespace lumatype {
namespace {

std::string num(long n) { return std::to_string(n); }

long pixelsToTwips(int pixels) { return static_cast<long>(pixels) * 1440 / std::max(1, screenPPI()); }

constexpr int kListIndent = 360;  // twips per list level

}  // namespace

void TDCRTFExporter::BeginParagraph(TDCAlignment alignment)
{
    static const char* const words[] = { "ql", "qc", "qr", "qj" };
    std::string word = "pard\\";
    word += words[std::clamp(static_cast<int>(alignment), 0, 3)];
    if (SpaceBefore > 0)
        word += "\\sb" + num(SpaceBefore);
    if (SpaceAfter > 0)
        word += "\\sa" + num(SpaceAfter);
    openGroup(word);
}

void TDCRTFExporter::EndParagraph() { body() += "\\par}"; }

void TDCRTFExporter::BeginPlainParagraph() { openGroup("pard"); }
void TDCRTFExporter::EndPlainParagraph() { body() += "\\par}"; }

void TDCRTFExporter::BeginIndent() { openGroup("li720"); }
void TDCRTFExporter::EndIndent() { closeGroup(); }

// Lists: each item is a paragraph indented by its list level, with a hanging bullet or number.
void TDCRTFExporter::BeginNumberedList() { listCounters_.push_back(0); }
void TDCRTFExporter::BeginBulletList() { listCounters_.push_back(-1); }

void TDCRTFExporter::EndNumberedList()
{
    if (!listCounters_.empty())
        listCounters_.pop_back();
}

void TDCRTFExporter::EndBulletList() { EndNumberedList(); }

void TDCRTFExporter::BeginBulletItem()
{
    long indent = kListIndent * static_cast<long>(std::max<size_t>(1, listCounters_.size()));
    openGroup("pard\\li" + num(indent) + "\\fi-" + num(kListIndent));
    body() += "\\bullet\\tab ";
}

void TDCRTFExporter::BeginNumberedItem()
{
    long indent = kListIndent * static_cast<long>(std::max<size_t>(1, listCounters_.size()));
    int number = 1;
    if (!listCounters_.empty() && listCounters_.back() >= 0)
        number = ++listCounters_.back();
    openGroup("pard\\li" + num(indent) + "\\fi-" + num(kListIndent));
    body() += num(number) + ".\\tab ";
}

void TDCRTFExporter::EndBulletItem() { body() += "\\par}"; }
void TDCRTFExporter::EndNumberedItem() { body() += "\\par}"; }

// Links are HYPERLINK fields; an internal link points at a page's bookmark.
void TDCRTFExporter::BeginLink(std::string_view target, TDCLinkKind kind)
{
    body() += "{\\field{\\*\\fldinst{HYPERLINK ";
    if (kind == lkInternal)
        body() += "\\\\l ";
    body() += '"';
    WriteText(EscapeText(target));
    body() += "\"}}{\\fldrslt{";
}

void TDCRTFExporter::EndLink() { body() += "}}}"; }

void TDCRTFExporter::WriteExternalLink(std::string_view text, std::string_view target)
{
    BeginLink(target, lkExternal);
    WriteText(EscapeText(text));
    EndLink();
}

// Tables: the row definition (cell borders and right edges) must come before the cells, but
// the widths are known only from the cells, so EndRow inserts it where the row began.
void TDCRTFExporter::BeginTable(const TDCTableInfo& table) { table_ = table; }
void TDCRTFExporter::EndTable() { body() += "\\pard\r\n"; }

void TDCRTFExporter::BeginRow()
{
    rowStart_ = end();
    cellWidths_.clear();
}

void TDCRTFExporter::BeginCell(int width)
{
    cellWidths_.push_back(std::max(1, width));
    body() += "{\\pard\\intbl ";
}

void TDCRTFExporter::EndCell() { body() += "\\cell}"; }

void TDCRTFExporter::EndRow()
{
    std::string row = "\\trowd\\trgaph108";
    long right = 0;
    for (int w : cellWidths_) {
        if (table_.borderWidth > 0) {
            std::string border = "\\brdrs\\brdrw" + num(std::min(75, table_.borderWidth * 15));
            row += "\\clbrdrt" + border + "\\clbrdrl" + border + "\\clbrdrb" + border + "\\clbrdrr" + border;
        }
        right += w;
        row += "\\cellx" + num(right);
    }
    row += "\r\n";
    std::string& block = blocks_[std::min(rowStart_.block, blocks_.size() - 1)];
    block.insert(std::min(rowStart_.offset, block.size()), row);
    body() += "\\row\r\n";
}

void TDCRTFExporter::BeginPage(std::string_view name)
{
    std::string mark;
    ansi_.append(mark, EscapeText(name));
    body() += "{\\*\\bkmkstart " + mark + "}{\\*\\bkmkend " + mark + "}";
}

void TDCRTFExporter::EndPage() { body() += "\\page\r\n"; }

void TDCRTFExporter::WriteRule() { body() += "{\\pard\\brdrb\\brdrs\\brdrw10\\brsp20 \\par}\r\n"; }

// PNG and JPEG pictures are embedded as hexadecimal data; other files are left out.
void TDCRTFExporter::WritePicture(const std::string& fileName, int width, int height)
{
    auto bytes = ReadFileBytes(fileName);
    if (!bytes || bytes->size() < 4)
        return;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes->data());
    const char* kind = nullptr;
    if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G')
        kind = "pngblip";
    else if (b[0] == 0xFF && b[1] == 0xD8)
        kind = "jpegblip";
    if (!kind)
        return;
    static const char hex[] = "0123456789abcdef";
    body() += "{\\pict\\";
    body() += kind;
    body() += "\\picwgoal" + num(pixelsToTwips(width)) + "\\pichgoal" + num(pixelsToTwips(height)) + "\r\n";
    for (size_t i = 0; i < bytes->size(); ++i) {
        body() += hex[b[i] >> 4];
        body() += hex[b[i] & 15];
        if (i % 64 == 63)
            body() += "\r\n";
    }
    body() += "}";
}

}  // namespace lumatype
