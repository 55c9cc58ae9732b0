// Paragraphs flowing down the drawing area: text wrapped to the area's width below the flow
// position, the lines that do not fit carried into continuation paragraphs placed on new pages
// (with AutoPaginate), and the base rendering of a paragraph's lines.
#include "engine/gtCstDocEng.h"

#include "engine/gtTextLayout.h"

#include <cmath>

namespace lumatype {

// The line pitch is the height of "W" in the font times the spacing. For example, cy 20 with
// spacing 1.5 gives 30.
double TgtCustomDocumentEngine::paragraphLineHeight(const lumatype::Font& font, double lineSpacing) const
{
    return MeasureText(u"W", font).cy * lineSpacing;
}

// Wraps the text onto the paragraph's lines; the space left below them.
double TgtCustomDocumentEngine::wrapIntoParagraph(TgtParagraphItem& para, const std::u16string& text)
{
    const double width = para.Width;
    // The first line is narrower than the rest by the first-line indent.
    WrapText(text, para.Lines, para.Font, false, width - para.TextFormatting.FirstLineIndentPx(), width, Pen.width);
    // A negative result means overflow. For example, Height 100 with four lines of 30 leaves -20.
    return para.Height
        - static_cast<double>(para.Lines.size()) * paragraphLineHeight(para.Font, para.TextFormatting.LineSpacing);
}

void TgtCustomDocumentEngine::BeginPara()
{
    if (!canDraw(ecText, ItemsToRender.irText))
        return;
    // Beginning a paragraph ends any open one, so calling BeginPara twice without EndPara still
    // places the earlier paragraph.
    if (openPara_)
        EndPara();
    // The space before is added to the flow position even when the paragraph then falls outside
    // the area and is not opened.
    flowPosition_ += TextFormatting.SpaceBeforePx();
    const double y = drawingArea_.top + flowPosition_;
    if (!inArea(drawingArea_.left, y))
        return;
    auto para = std::make_shared<TgtParagraphItem>();
    para->X = drawingArea_.left;
    para->Y = y;
    para->TextFormatting = TextFormatting;
    para->Font = Font;
    para->Brush = Brush;
    para->TextEffects = TextEffects;
    // Both indents come off the area's width. Height runs down to the area's bottom, and wrapping
    // measures overflow against it.
    para->Width = drawingArea_.right - para->X - TextFormatting.RightIndentPx() - TextFormatting.LeftIndentPx();
    para->Height = drawingArea_.bottom - y;
    openPara_ = std::move(para);
    continuations_.clear();
}

double TgtCustomDocumentEngine::AddParagraphText(const std::u16string& text)
{
    if (!openPara_ || !inProgress_)
        return 0;
    // Once a continuation exists, new text goes into the last one, so successive calls keep
    // filling the latest page.
    TgtParagraphItem* source = continuations_.empty() ? openPara_.get() : continuations_.back().get();
    double space = wrapIntoParagraph(*source, ExpandVariables(text, false));
    // The overflow goes to a continuation a page high. Each round moves at least one line and
    // leaves at least one behind, so it ends even when a page cannot hold a single line.
    while (space < 0) {
        const double lineHeight = paragraphLineHeight(Font, source->TextFormatting.LineSpacing);
        const std::size_t lines = source->Lines.size();
        // The number of lines to move is the overflow divided by the line height, rounded up.
        // Space -20 with lines of 30 gives k = 1, and a continuation moves one line more.
        std::size_t k = lineHeight > 0 ? static_cast<std::size_t>(std::ceil(-space / lineHeight)) : lines;
        if (source != openPara_.get())
            ++k;
        k = std::min(std::max<std::size_t>(k, 1), lines - 1);
        // When one line or none is left, the overflow stays where it is and the value returned is
        // 0.
        if (lines <= 1 || k == 0)
            break;
        std::u16string moved;
        for (std::size_t i = lines - k; i < lines; ++i)
            moved += source->Lines[i];
        source->Lines.resize(lines - k);
        // A continuation starts at the area's top, takes the area's full height and uses the
        // engine's current formatting, font, brush and effects.
        auto next = std::make_shared<TgtParagraphItem>();
        next->X = drawingArea_.left;
        next->Y = drawingArea_.top;
        next->TextFormatting = TextFormatting;
        next->Font = Font;
        next->Brush = Brush;
        next->TextEffects = TextEffects;
        next->Width = drawingArea_.right - next->X - TextFormatting.RightIndentPx() - TextFormatting.LeftIndentPx();
        next->Height = drawingArea_.bottom - drawingArea_.top;
        space = wrapIntoParagraph(*next, ExpandVariables(moved, false));
        continuations_.push_back(std::move(next));
        source = continuations_.back().get();
    }
    // The space left over is converted back to user units through unitFactor_; overflow counts as
    // 0.
    return std::max(0.0, space) / unitFactor_;
}

void TgtCustomDocumentEngine::EndPara()
{
    if (!openPara_)
        return;
    auto linesHeight = [this](const TgtParagraphItem& p) {
        return static_cast<double>(p.Lines.size()) * paragraphLineHeight(p.Font, p.TextFormatting.LineSpacing);
    };
    // The paragraph and its continuations are taken out of the engine first, so no paragraph is
    // open while NewPage runs.
    std::shared_ptr<TgtParagraphItem> para = std::move(openPara_);
    std::vector<std::shared_ptr<TgtParagraphItem>> continuations = std::move(continuations_);
    openPara_.reset();
    continuations_.clear();
    // Height shrinks from the space down to the bottom to the lines' own height, and the flow
    // position advances by that amount.
    para->Height = linesHeight(*para);
    flowPosition_ += para->Height;
    addItem(para);
    // Without AutoPaginate, the continuations are dropped and their lines are never placed.
    if (!AutoPaginate || !inProgress_)
        return;
    // Each continuation goes on a page of its own, created by NewPage just before the continuation
    // is added.
    for (auto& next : continuations) {
        NewPage();
        next->Height = linesHeight(*next);
        addItem(next);
    }
    if (!continuations.empty())
        flowPosition_ += continuations.back()->Height;
}

void TgtCustomDocumentEngine::RenderParagraph(TgtParagraphItem& item)
{
    const TgtTextFormatting& f = item.TextFormatting;
    const double lineStep = MeasureText(u"W", item.Font).cy * f.LineSpacing;
    TgtTextItem text;
    text.Font = item.Font;
    text.Brush = item.Brush;
    text.TextEffects = item.TextEffects;
    for (std::size_t i = 0; i < item.Lines.size(); ++i) {
        bool hardBreak = false;
        std::u16string line = WithoutLineBreak(item.Lines[i], &hardBreak);
        // Trailing spaces are removed. A line of only spaces becomes empty, because
        // find_last_not_of returns npos and npos + 1 is 0.
        line.erase(line.find_last_not_of(u' ') + 1);
        const double available = i == 0 ? item.Width - f.FirstLineIndentPx() : item.Width;
        double x = item.X + f.LeftIndentPx() + (i == 0 ? f.FirstLineIndentPx() : 0);
        // Alignment 3 justifies every line except the last and any line ending in a hard break.
        // Alignment 1 aligns right, and 2 centres, so available 400 and text 100 move x by 150.
        // Any other value stays left.
        if (f.Alignment == 3 && i + 1 < item.Lines.size() && !hardBreak)
            line = JustifyLine(line, item.Font, available);
        else if (f.Alignment == 1)
            x += available - TextWidth(line, item.Font);
        else if (f.Alignment == 2)
            x += (available - TextWidth(line, item.Font)) / 2;
        // An empty line places nothing but keeps its slot, because Y is computed from the line
        // index.
        if (line.empty())
            continue;
        text.X = x;
        text.Y = item.Y + static_cast<double>(i) * lineStep;
        text.Lines.assign(1, std::move(line));
        RenderText(text);
    }
}

}  // namespace lumatype
