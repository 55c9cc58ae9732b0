// Rendering of a document's pages through the writer: page order, bands, the dispatch of
// items to the render operations, the page border and the reading order of text items.
#include "engine/gtCstDocEng.h"

#include "engine/gtPageRange.h"

#include <algorithm>
#include <cmath>

namespace lumatype {

namespace {

// True when the item renders the same whenever its page is rendered.
bool rendersAnyTime(const TgtItemPtr& item)
{
    // A null entry does not hold the page back.
    if (!item)
        return true;
    if (item.use_count() > 1)  // also on another page (a continuing table)
        return false;
    const TgtItemClass c = item->Class();
    // Paragraphs and tables always hold the page back.
    if (c == TgtItemClass::icParagraph || c == TgtItemClass::icTable)
        return false;
    // Every text item is of one of the two text classes (the items' one dispatch).
    if (c == TgtItemClass::icText || c == TgtItemClass::icTextBox) {
        const auto* text = static_cast<const TgtTextItem*>(item.get());
        // A text or text-box item with "<%" anywhere in its lines holds the page back.
        return std::none_of(text->Lines.begin(), text->Lines.end(),
            [](const std::u16string& line) { return line.find(u"<%") != std::u16string::npos; });
    }
    return true;
}

}  // namespace

bool TgtCustomDocumentEngine::currentPageRendersEarly()
{
    if (!RenderPagesEarly || !CanRenderPagesEarly())
        return false;
    // Early rendering needs RenderPagesEarly and the writer's consent through CanRenderPagesEarly.
    // RenderPage clears a page's slot, so a non-null slot for the previous page means that page is
    // still waiting.
    const TgtPageItem* page = CurrentPageItem();
    // Pages go out in order: the previous page must already be out.
    if (!page || (currentPage_ > 1 && pageList_[currentPage_ - 2]))
        return false;
    // Content in any band from bkHeader to bkOverPage blocks early rendering, since those bands
    // are drawn on every page.
    for (int band = bkHeader; band <= bkOverPage; ++band)
        if (!bands_[band].Items.empty() || !bands_[band].TextItems.empty())
            return false;
    // Every item in both of the page's lists must pass rendersAnyTime.
    return std::all_of(page->Items.begin(), page->Items.end(), rendersAnyTime)
        && std::all_of(page->TextItems.begin(), page->TextItems.end(), rendersAnyTime);
}

void TgtCustomDocumentEngine::RenderPage(int n)
{
    // Page numbers start at 1. A page whose slot is already cleared is skipped.
    if (n < 1 || n > static_cast<int>(pageList_.size()) || !pageList_[n - 1])
        return;
    // A page outside PagesToRender is not drawn, but it is still released below.
    if (PageSelected(PagesToRender, n)) {
        TgtPageItem& page = *pageList_[n - 1];
        setCurrentBand(bkPage);
        if (OnBeforeBeginPage)
            OnBeforeBeginPage(*this);
        BeginPage();
        if (OnAfterBeginPage)
            OnAfterBeginPage(*this);
        // The drawing order is border, header, under-page, page body, footer, then over-page, so
        // over-page items end up on top.
        DrawPageBorder();
        const std::uint32_t caps = capabilities_;
        // When a band's first-page-only capability bit is set, that band appears only on page 1.
        auto shown = [&](std::uint32_t firstPageOnlyBit) { return !(caps & firstPageOnlyBit) || n == 1; };
        // Header and footer text lists are shared by every page and are sorted only when page 1 is
        // rendered. The under-page and over-page lists are sorted on every call.
        if (n == 1 && keepTextSeparate_) {
            SortTextItems(bands_[bkHeader].TextItems);
            SortTextItems(bands_[bkFooter].TextItems);
        }
        if (shown(ecHeaderFirstPageOnly)) {
            setCurrentBand(bkHeader);
            RenderItems(bands_[bkHeader].Items);
            RenderTextList(bands_[bkHeader].TextItems);
        }
        if (shown(ecUnderPageFirstPageOnly)) {
            setCurrentBand(bkUnderPage);
            SortTextItems(bands_[bkUnderPage].TextItems);
            RenderItems(bands_[bkUnderPage].Items);
            RenderTextList(bands_[bkUnderPage].TextItems);
        }
        setCurrentBand(bkPage);
        SortTextItems(page.TextItems);
        RenderItems(page.Items);
        RenderTextList(page.TextItems);
        if (shown(ecFooterFirstPageOnly)) {
            setCurrentBand(bkFooter);
            RenderItems(bands_[bkFooter].Items);
            RenderTextList(bands_[bkFooter].TextItems);
        }
        if (shown(ecOverPageFirstPageOnly)) {
            setCurrentBand(bkOverPage);
            SortTextItems(bands_[bkOverPage].TextItems);
            RenderItems(bands_[bkOverPage].Items);
            RenderTextList(bands_[bkOverPage].TextItems);
        }
        setCurrentBand(bkPage);
        if (OnBeforeEndPage)
            OnBeforeEndPage(*this);
        EndPage();
        if (OnAfterEndPage)
            OnAfterEndPage(*this);
    }
    // The page and its items go; items shared with a later page (a continuing table) live on there.
    if (n <= static_cast<int>(pageList_.size()) && pageList_[n - 1]) {
        TgtPageItem* page = pageList_[n - 1].get();
        // If new items were still going into this page, they are redirected to the bkPage band's
        // lists so nothing is added to the released page.
        if (currentItems_ == &page->Items) {
            currentItems_ = &bands_[bkPage].Items;
            currentTextItems_ = &bands_[bkPage].TextItems;
        }
        pageList_[n - 1].reset();
    }
}

void TgtCustomDocumentEngine::RenderItems(TgtItemList& list)
{
    auto renderShape = [this](TgtShapeItem& shape) {
        const auto& p = shape.Points;
        if (p.empty())
            return;
        // A shape with too few points reuses its last point instead of reading past the end.
        auto at = [&](std::size_t k) { return k < p.size() ? p[k] : p.back(); };
        const lumatype::Pen& pen = shape.Pen;
        const lumatype::Brush& brush = shape.Brush;
        switch (shape.Kind) {
        case TgtShapeKind::skLine:
            RenderLine(pen, at(0).x, at(0).y, at(1).x, at(1).y);
            break;
        case TgtShapeKind::skRectangle:
            RenderRectangle(pen, brush, at(0).x, at(0).y, at(1).x, at(1).y);
            break;
        case TgtShapeKind::skRoundRect:
            RenderRoundRect(pen, brush, at(0).x, at(0).y, at(1).x, at(1).y, at(2).x, at(2).y);
            break;
        case TgtShapeKind::skEllipse:
            RenderEllipse(pen, brush, at(0).x, at(0).y, at(1).x, at(1).y);
            break;
        case TgtShapeKind::skPolygon:
            RenderPolygon(p, brush, pen, true);
            break;
        case TgtShapeKind::skPolyline:
            RenderPolygon(p, brush, pen, false);
            break;
        case TgtShapeKind::skArc:
            RenderArc(pen, at(0).x, at(0).y, at(1).x, at(1).y, at(2).x, at(2).y, at(3).x, at(3).y);
            break;
        case TgtShapeKind::skChord:
            RenderChord(pen, brush, at(0).x, at(0).y, at(1).x, at(1).y, at(2).x, at(2).y, at(3).x, at(3).y);
            break;
        case TgtShapeKind::skPie:
            RenderPie(pen, brush, at(0).x, at(0).y, at(1).x, at(1).y, at(2).x, at(2).y, at(3).x, at(3).y);
            break;
        case TgtShapeKind::skPolyBezier:
            RenderPolyBezier(p, pen);
            break;
        }
    };
    auto renderPolyShape = [this](TgtPolyShapeItem& poly) {
        if (poly.Shapes.empty())
            return;
        // The first shape's kind decides for the whole item, and only polygons and polylines are
        // rendered.
        const TgtShapeKind k = poly.Shapes.front().Kind;
        if (k == TgtShapeKind::skPolygon || k == TgtShapeKind::skPolyline)
            RenderPolyShape(poly, k == TgtShapeKind::skPolygon);
    };
    // One handler per item type, passed to VisitItem for each entry.
    const TgtOverloaded render {
        [&](TgtTextBoxItem& x) { RenderTextBox(x); },
        [&](TgtTextItem& x) { RenderText(x); },
        [&](TgtImageStream& x) { RenderImageStream(x); },
        [&](TgtImageItem& x) { RenderImage(x); },
        renderShape,
        renderPolyShape,
        [&](TgtTableItem& x) { RenderTable(x); },
        [&](TgtParagraphItem& x) { RenderParagraph(x); },
        [&](TgtClipItem& x) { RenderClip(x); },
        [&](TgtPathItem& x) { RenderPath(x); },
        [&](TgtPolyPolygonItem& x) { RenderPolyPolygon(x); },
        [&](TgtEOFItem& x) { RenderEOF(x); },
        [&](TgtPolyDrawItem& x) { RenderPolyDraw(x); },
        [&](TgtDocumentItem& x) { RenderOtherItem(x); },
    };
    // By index: a writer may add to other lists while rendering, never to this one.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (TgtDocumentItem* item = list[i].get())
            VisitItem(*item, render);
}

void TgtCustomDocumentEngine::RenderTextList(TgtItemList& list)
{
    // Entries that are not text items are skipped.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (auto* text = dynamic_cast<TgtTextItem*>(list[i].get()))
            RenderText(*text);
}

void TgtCustomDocumentEngine::DrawPageBorder()
{
    if (!PageBorder.AnySide())
        return;
    const TgtPageItem* page = currentPage_ >= 1 && currentPage_ <= static_cast<int>(pageList_.size())
        ? pageList_[currentPage_ - 1].get()
        : nullptr;
    // With no current page, the engine's own page_ settings supply the margins.
    const TgtPageSettings& s = page ? page->Settings : page_;
    lumatype::Pen pen { PageBorder.Style, PageBorder.Width, PageBorder.Color };
    const double l = s.LeftMarginPx(), t = s.TopMarginPx();
    // The lines run along the margins. For example, width 800 with a right margin of 50 puts the
    // right line at x = 750.
    const double r = s.WidthPx() - s.RightMarginPx(), b = s.HeightPx() - s.BottomMarginPx();
    if (PageBorder.DrawLeft)
        RenderLine(pen, l, t, l, b);
    if (PageBorder.DrawRight)
        RenderLine(pen, r, t, r, b);
    if (PageBorder.DrawTop)
        RenderLine(pen, l, t, r, t);
    if (PageBorder.DrawBottom)
        RenderLine(pen, l, b, r, b);
}

void TgtCustomDocumentEngine::SortTextItems(TgtItemList& list)
{
    // Entries that are not text items sort as if placed at 0, 0.
    auto yOf = [](const TgtItemPtr& p) {
        auto* t = dynamic_cast<TgtTextItem*>(p.get());
        return t ? t->Y : 0.0;
    };
    auto xOf = [](const TgtItemPtr& p) {
        auto* t = dynamic_cast<TgtTextItem*>(p.get());
        return t ? t->X : 0.0;
    };
    // Stable sort by Y.
    std::stable_sort(
        list.begin(), list.end(), [&](const TgtItemPtr& a, const TgtItemPtr& b) { return yOf(a) < yOf(b); });
    // Within a line (Y within the tolerance of the previous item), order by X.
    for (std::size_t i = 1; i < list.size(); ++i) {
        // An entry whose Y differs from the previous entry's by more than LineTolerance starts a
        // new line and stays where it is.
        if (std::fabs(yOf(list[i]) - yOf(list[i - 1])) > LineTolerance)
            continue;
        std::size_t j = i;
        // The entry moves back past neighbours on its line that have a larger X. With tolerance 2,
        // (Y 10, X 50) followed by (Y 11, X 20) swap, so X 20 comes first.
        while (j > 0 && std::fabs(yOf(list[j - 1]) - yOf(list[i])) <= LineTolerance && xOf(list[j - 1]) > xOf(list[i]))
            --j;
        if (j != i) {
            TgtItemPtr moving = std::move(list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            list.insert(list.begin() + static_cast<long>(j), std::move(moving));
        }
    }
}

}  // namespace lumatype
