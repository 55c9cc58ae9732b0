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
    if (!item)
        return true;
    if (item.use_count() > 1) // also on another page (a continuing table)
        return false;
    if (dynamic_cast<const TgtParagraphItem*>(item.get()) || dynamic_cast<const TgtTableItem*>(item.get()))
        return false;
    if (auto* text = dynamic_cast<const TgtTextItem*>(item.get()))
        return std::none_of(text->Lines.begin(), text->Lines.end(),
                            [](const std::u16string& line) { return line.find(u"<%") != std::u16string::npos; });
    return true;
}

} // namespace

bool TgtCustomDocumentEngine::currentPageRendersEarly()
{
    if (!RenderPagesEarly || !CanRenderPagesEarly())
        return false;
    const TgtPageItem* page = CurrentPageItem();
    // Pages go out in order: the previous page must already be out.
    if (!page || (currentPage_ > 1 && pageList_[currentPage_ - 2]))
        return false;
    for (int band = bkHeader; band <= bkOverPage; ++band)
        if (!bands_[band].Items.empty() || !bands_[band].TextItems.empty())
            return false;
    return std::all_of(page->Items.begin(), page->Items.end(), rendersAnyTime) &&
           std::all_of(page->TextItems.begin(), page->TextItems.end(), rendersAnyTime);
}

void TgtCustomDocumentEngine::RenderPage(int n)
{
    if (n < 1 || n > static_cast<int>(pageList_.size()) || !pageList_[n - 1])
        return;
    if (PageSelected(PagesToRender, n)) {
        TgtPageItem& page = *pageList_[n - 1];
        setCurrentBand(bkPage);
        if (OnBeforeBeginPage)
            OnBeforeBeginPage(*this);
        BeginPage();
        if (OnAfterBeginPage)
            OnAfterBeginPage(*this);
        DrawPageBorder();
        const std::uint32_t caps = capabilities_;
        auto shown = [&](std::uint32_t firstPageOnlyBit) { return !(caps & firstPageOnlyBit) || n == 1; };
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
        if (currentItems_ == &page->Items) {
            currentItems_ = &bands_[bkPage].Items;
            currentTextItems_ = &bands_[bkPage].TextItems;
        }
        pageList_[n - 1].reset();
    }
}

void TgtCustomDocumentEngine::RenderItems(TgtItemList& list)
{
    // By index: a writer may add to other lists while rendering, never to this one.
    for (std::size_t i = 0; i < list.size(); ++i) {
        TgtDocumentItem* item = list[i].get();
        if (!item)
            continue;
        if (auto* box = dynamic_cast<TgtTextBoxItem*>(item))
            RenderTextBox(*box);
        else if (auto* text = dynamic_cast<TgtTextItem*>(item))
            RenderText(*text);
        else if (auto* stream = dynamic_cast<TgtImageStream*>(item))
            RenderImageStream(*stream);
        else if (auto* image = dynamic_cast<TgtImageItem*>(item))
            RenderImage(*image);
        else if (auto* shape = dynamic_cast<TgtShapeItem*>(item)) {
            const auto& p = shape->Points;
            if (p.empty())
                continue;
            auto at = [&](std::size_t k) { return k < p.size() ? p[k] : p.back(); };
            switch (shape->Kind) {
            case TgtShapeKind::skLine: RenderLine(shape->Pen, at(0).x, at(0).y, at(1).x, at(1).y); break;
            case TgtShapeKind::skRectangle:
                RenderRectangle(shape->Pen, shape->Brush, at(0).x, at(0).y, at(1).x, at(1).y);
                break;
            case TgtShapeKind::skRoundRect:
                RenderRoundRect(shape->Pen, shape->Brush, at(0).x, at(0).y, at(1).x, at(1).y, at(2).x, at(2).y);
                break;
            case TgtShapeKind::skEllipse:
                RenderEllipse(shape->Pen, shape->Brush, at(0).x, at(0).y, at(1).x, at(1).y);
                break;
            case TgtShapeKind::skPolygon: RenderPolygon(p, shape->Brush, shape->Pen, true); break;
            case TgtShapeKind::skPolyline: RenderPolygon(p, shape->Brush, shape->Pen, false); break;
            case TgtShapeKind::skArc:
                RenderArc(shape->Pen, at(0).x, at(0).y, at(1).x, at(1).y, at(2).x, at(2).y, at(3).x, at(3).y);
                break;
            case TgtShapeKind::skChord:
                RenderChord(shape->Pen, shape->Brush, at(0).x, at(0).y, at(1).x, at(1).y, at(2).x, at(2).y, at(3).x,
                            at(3).y);
                break;
            case TgtShapeKind::skPie:
                RenderPie(shape->Pen, shape->Brush, at(0).x, at(0).y, at(1).x, at(1).y, at(2).x, at(2).y, at(3).x,
                          at(3).y);
                break;
            case TgtShapeKind::skPolyBezier: RenderPolyBezier(p, shape->Pen); break;
            }
        } else if (auto* poly = dynamic_cast<TgtPolyShapeItem*>(item)) {
            if (poly->Shapes.empty())
                continue;
            const TgtShapeKind k = poly->Shapes.front().Kind;
            if (k == TgtShapeKind::skPolygon || k == TgtShapeKind::skPolyline)
                RenderPolyShape(*poly, k == TgtShapeKind::skPolygon);
        } else if (auto* table = dynamic_cast<TgtTableItem*>(item))
            RenderTable(*table);
        else if (auto* para = dynamic_cast<TgtParagraphItem*>(item))
            RenderParagraph(*para);
        else if (auto* clip = dynamic_cast<TgtClipItem*>(item))
            RenderClip(*clip);
        else if (auto* path = dynamic_cast<TgtPathItem*>(item))
            RenderPath(*path);
        else if (auto* pp = dynamic_cast<TgtPolyPolygonItem*>(item))
            RenderPolyPolygon(*pp);
        else if (auto* eof = dynamic_cast<TgtEOFItem*>(item))
            RenderEOF(*eof);
        else if (auto* pd = dynamic_cast<TgtPolyDrawItem*>(item))
            RenderPolyDraw(*pd);
        else
            RenderOtherItem(*item);
    }
}

void TgtCustomDocumentEngine::RenderTextList(TgtItemList& list)
{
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
    const TgtPageSettings& s = page ? page->Settings : page_;
    lumatype::Pen pen{PageBorder.Style, PageBorder.Width, PageBorder.Color};
    const double l = s.LeftMarginPx(), t = s.TopMarginPx();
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
    auto yOf = [](const TgtItemPtr& p) {
        auto* t = dynamic_cast<TgtTextItem*>(p.get());
        return t ? t->Y : 0.0;
    };
    auto xOf = [](const TgtItemPtr& p) {
        auto* t = dynamic_cast<TgtTextItem*>(p.get());
        return t ? t->X : 0.0;
    };
    // Stable sort by Y.
    std::stable_sort(list.begin(), list.end(), [&](const TgtItemPtr& a, const TgtItemPtr& b) { return yOf(a) < yOf(b); });
    // Within a line (Y within the tolerance of the previous item), order by X.
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (std::fabs(yOf(list[i]) - yOf(list[i - 1])) > LineTolerance)
            continue;
        std::size_t j = i;
        while (j > 0 && std::fabs(yOf(list[j - 1]) - yOf(list[i])) <= LineTolerance && xOf(list[j - 1]) > xOf(list[i]))
            --j;
        if (j != i) {
            TgtItemPtr moving = std::move(list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            list.insert(list.begin() + static_cast<long>(j), std::move(moving));
        }
    }
}

} // namespace lumatype
