#include "sheets/gtCstSpdEng.h"

#include "platform/Error.h"
#include "platform/SystemInfo.h"
#include "sheets/gtSheetRichText.h"

#include <cmath>
#include <cstdio>

namespace lumatype {

namespace {

std::string colorName(Color c)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(c));
    return buf;
}

}  // namespace

TgtCustomSpreadSheetEngine::TgtCustomSpreadSheetEngine()
{
    SetPreferencesObject(std::make_unique<TgtSpreadSheetPreferences>());
    ItemsToRender = TgtItemsToRender { true, false, false };
    SetEngineCapabilities(ecText);
    SetKeepTextSeparate(true);
}

TgtSpreadSheetPreferences& TgtCustomSpreadSheetEngine::Preferences()
{
    return static_cast<TgtSpreadSheetPreferences&>(TgtCustomDocumentEngine::Preferences());
}

const TgtSpreadSheetPreferences& TgtCustomSpreadSheetEngine::Preferences() const
{
    return static_cast<const TgtSpreadSheetPreferences&>(TgtCustomDocumentEngine::Preferences());
}

void TgtCustomSpreadSheetEngine::BeginDocumentOutput()
{
    const lumatype::Font arial = lumatype::Font::make("Arial", 10);
    const Size a = MeasureText(u"a", arial);
    columnWidth_ = a.cx * 8.43 * Formatting.ScaleX;
    rowHeight_ = a.cy * static_cast<double>(Formatting.ScaleY);
    if (columnWidth_ <= 0)
        columnWidth_ = 1;
    if (rowHeight_ <= 0)
        rowHeight_ = 1;
    rowUnit_ = std::max(1, a.cy);
    // Tops less than half a row apart read as one line; a whole row apart is the next line.
    LineTolerance = rowHeight_ / 2;
    columnWidths_.clear();
    locale_ = LocaleInfo::current();
    sheetRowOffset_ = 0;
    pageMaxRow_ = -1;
    continuousPageRows_ = 0;
    fonts_.clear();
    fontKeys_.clear();
    attribs_.clear();
    attribKeys_.clear();
    palette_.Reset(Preferences().UseDefaultPalette);
    tally_ = TgtCodePageTally();
    heights_.clear();
}

void TgtCustomSpreadSheetEngine::OpenOutput()
{
    file_ = nullptr;
    if (Preferences().OutputToUserStream) {
        if (!UserStream)
            throw Error("The " + FileDescription + " engine has no output stream");
    } else {
        file_ = &CreateOutputFile(FileName() + "." + FileExtension);
    }
}

void TgtCustomSpreadSheetEngine::WriteOutput(std::string_view bytes)
{
    if (file_)
        file_->Write(bytes);
    else if (UserStream)
        UserStream->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TgtCustomSpreadSheetEngine::BeginPage() { pageMaxRow_ = -1; }

void TgtCustomSpreadSheetEngine::EndPage()
{
    if (Preferences().ContinuousSheet) {
        // The next page goes on in the row after this page's last line.
        sheetRowOffset_ += std::max(continuousPageRows_, pageMaxRow_ + 1);
        return;
    }
    const double pageRows = std::nearbyint(std::nearbyint(Page().HeightPx()) / rowUnit_);
    sheetRowOffset_ += std::max(static_cast<int>(pageRows), pageMaxRow_) + 1;
}

int TgtCustomSpreadSheetEngine::PageRowsAhead() const
{
    if (Preferences().ContinuousSheet)
        return std::max(1, continuousPageRows_);
    return static_cast<int>(std::nearbyint(Page().HeightPx() / rowUnit_)) + 1;
}

int TgtCustomSpreadSheetEngine::ContinuousRowPitch() const
{
    return std::max(1, static_cast<int>(std::nearbyint(rowHeight_)));
}

void TgtCustomSpreadSheetEngine::RenderContinuousRichText(
    const std::string& rtf, lumatype::Color background, double areaHeight)
{
    if (!DocumentInProgress())
        return;
    const int pitch = ContinuousRowPitch();
    continuousPageRows_ = std::max(1, static_cast<int>(std::floor(areaHeight / pitch)));
    const int twips = std::max(1, static_cast<int>(std::nearbyint(pitch * 1440.0 / PPI())));
    // A page exactly as high as its lines and as wide as the sheet's columns: a line wraps only
    // where the sheet would have to fold it into its last column anyway.
    const double unit = UnitFactor() > 0 ? UnitFactor() : 1;
    RenderRichTextString(RtfWithExactLineHeight(rtf, twips), 0, -1, background, 0, 0, MaxColumns * columnWidth_ / unit,
        static_cast<double>(continuousPageRows_) * pitch / unit);
}

int TgtCustomSpreadSheetEngine::AddFont(const lumatype::Font& font)
{
    lumatype::Font stored = font;
    if (ResolveColor(stored.color) == ResolveColor(clWindow))
        stored.color = clWindowText;
    std::string key = stored.name + " " + std::to_string(stored.size(PPI())) + colorName(stored.color);
    if (stored.bold())
        key += " Bold";
    if (stored.italic)
        key += " Italic";
    if (stored.underline)
        key += " UnderLine";
    if (stored.strikeOut)
        key += " StrikeOut";
    if (auto it = fontKeys_.find(key); it != fontKeys_.end())
        return it->second;
    if (fonts_.size() >= fontCapacity_) {
        // The list is full: the same face, size and style in another colour, else the first font.
        for (size_t i = 0; i < fonts_.size(); ++i) {
            const lumatype::Font& f = fonts_[i];
            if (f.name == stored.name && f.size(PPI()) == stored.size(PPI()) && f.bold() == stored.bold()
                && f.italic == stored.italic && f.underline == stored.underline && f.strikeOut == stored.strikeOut)
                return static_cast<int>(i);
        }
        return 0;
    }
    const int index = static_cast<int>(fonts_.size());
    palette_.IndexOf(stored.color);
    fonts_.push_back(stored);
    fontKeys_.emplace(std::move(key), index);
    return index;
}

int TgtCustomSpreadSheetEngine::AddCellAttrib(
    int fontIndex, int alignment, bool wordWrap, const lumatype::Brush& brush, int formatCode)
{
    std::string key = std::to_string(fontIndex) + std::to_string(alignment) + std::to_string(formatCode)
        + colorName(brush.color) + std::to_string(brush.style) + (wordWrap ? "-1" : "0");
    if (auto it = attribKeys_.find(key); it != attribKeys_.end())
        return it->second;
    const int index = static_cast<int>(attribs_.size());
    palette_.IndexOf(brush.color);
    attribs_.push_back(TgtCellAttrib { fontIndex, formatCode, alignment, brush, wordWrap });
    attribKeys_.emplace(std::move(key), index);
    return index;
}

CellValueKind TgtCustomSpreadSheetEngine::ValueKind(const std::u16string& text) const
{
    if (!Preferences().AutoFormatCells)
        return cvkText;
    return DetectValueKind(text, locale_);
}

std::optional<double> TgtCustomSpreadSheetEngine::NumberText(const std::u16string& text) const
{
    return NumberTextValue(text, locale_);
}

void TgtCustomSpreadSheetEngine::SetColumnWidth(int column, double characters)
{
    for (auto& entry : columnWidths_)
        if (entry.first == column) {
            entry.second = characters;
            return;
        }
    columnWidths_.emplace_back(column, characters);
}

void TgtCustomSpreadSheetEngine::CellText(
    int row, int column, const std::u16string& text, int alignment, CellValueKind kind, bool wordWrap)
{
    if (!DocumentInProgress() || row < 0 || column < 0)
        return;
    auto item = std::make_shared<TgtSheetTextItem>();
    item->X = column * columnWidth_;
    item->Y = row * rowHeight_;
    item->Row = row;
    item->Column = column;
    item->Lines = { text };
    item->Font = Font;
    item->Brush = Brush;
    item->CellAlignment = alignment;
    item->ValueKind = kind;
    item->WordWrap = wordWrap;
    CurrentTextItems().push_back(std::move(item));
}

std::u16string TgtCustomSpreadSheetEngine::CellLine(TgtTextItem& item)
{
    if (item.Lines.empty())
        return {};
    // Every variable is written "<%…%>": a line without one is its own expansion.
    if (item.Lines.front().find(u"<%") == std::u16string::npos)
        return item.Lines.front();
    return ExpandVariables(item.Lines.front(), true);
}

double TgtCustomSpreadSheetEngine::TextWidth(const TgtTextItem& item, bool trimmed) const
{
    if (item.Lines.empty())
        return 0;
    const std::u16string& line = item.Lines.front();
    size_t b = 0, e = line.size();
    if (trimmed) {
        while (b < e && line[b] <= u' ')
            ++b;
        while (e > b && line[e - 1] <= u' ')
            --e;
    }
    if (b == e)
        return 0;
    if (item.CharAdvances.size() == line.size()) {
        double w = 0;
        for (size_t i = b; i < e; ++i)
            w += item.CharAdvances[i];
        return w;
    }
    return MeasureText(line.substr(b, e - b), item.Font).cx;
}

double TgtCustomSpreadSheetEngine::TextHeight(const TgtTextItem& item) const
{
    auto it = heights_.find(item.Font);
    if (it == heights_.end())
        it = heights_.emplace(item.Font, MeasureText(u"W", item.Font).cy).first;
    return it->second;
}

int TgtCustomSpreadSheetEngine::OutputCodePage() const { return tally_.Choose(ansiCodePage()); }

}  // namespace lumatype
