// The cell layout of a page: text items are grouped into columns by their left edges, into rows
// by their tops, and texts that would share a cell are separated.
#include "sheets/gtCstSpdEng.h"

#include <algorithm>
#include <cmath>

namespace lumatype {

namespace {

using Columns = std::vector<std::vector<TgtFmTextItem*>>;

bool same(double a, double b) { return std::fabs(a - b) < 0.5; }

bool hasText(const TgtTextItem& item) { return !item.Lines.empty() && !TrimText(item.Lines.front()).empty(); }

// Inserts an empty column after `column`; the columns to its right move one to the right.
void insertColumnAfter(Columns& columns, int column)
{
    columns.insert(columns.begin() + column + 1, std::vector<TgtFmTextItem*>());
    for (size_t k = static_cast<size_t>(column) + 2; k < columns.size(); ++k)
        for (auto* item : columns[k])
            item->Column = static_cast<int>(k);
}

void moveToColumn(Columns& columns, TgtFmTextItem* item, int target)
{
    auto& from = columns[static_cast<size_t>(item->Column)];
    from.erase(std::find(from.begin(), from.end(), item));
    if (static_cast<size_t>(target) >= columns.size())
        columns.resize(static_cast<size_t>(target) + 1);
    item->Column = target;
    columns[static_cast<size_t>(target)].push_back(item);
}

}  // namespace

void TgtCustomSpreadSheetEngine::SortTextItems(TgtItemList& list)
{
    TgtItemList laid;
    TgtItemList others;
    laid.reserve(list.size());
    std::vector<TgtFmTextItem*> items;
    const bool applyAlignment = Preferences().ApplyAlignment;
    for (auto& p : list) {
        auto* text = dynamic_cast<TgtTextItem*>(p.get());
        if (!text || dynamic_cast<TgtTextBoxItem*>(text)) {
            others.push_back(p);
            continue;
        }
        std::shared_ptr<TgtFmTextItem> fm;
        if (auto* sheet = dynamic_cast<TgtSheetTextItem*>(text))
            fm = std::make_shared<TgtSheetTextItem>(*sheet);
        else {
            fm = std::make_shared<TgtFmTextItem>();
            static_cast<TgtTextItem&>(*fm) = *text;
        }
        if (applyAlignment && fm->Alignment == 1)
            fm->X += TextWidth(*fm);
        items.push_back(fm.get());
        laid.push_back(std::move(fm));
    }
    const bool continuous = Preferences().ContinuousSheet;
    if (continuous)
        keepIndentation(items);
    std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->X < b->X; });

    Columns columns;
    layOutColumns(items, columns);
    TgtCustomDocumentEngine::SortTextItems(laid);
    std::vector<TgtFmTextItem*> reading;
    reading.reserve(laid.size());
    for (auto& p : laid)
        reading.push_back(static_cast<TgtFmTextItem*>(p.get()));
    const int lastRow = layOutRows(reading, columns);
    if (applyAlignment)
        alignRightColumns(columns);
    if (Preferences().MultiPass)
        separateSharedCells(reading, columns);
    if (applyAlignment)
        for (auto* item : reading)
            if (item->Alignment == 1)
                item->X -= TextWidth(*item);
    if (Formatting.ColumnSpacing != -1)
        spaceColumns(columns);
    separateOverlaps(reading);
    foldExtraColumns(reading);
    if (continuous)
        fitColumnWidths(reading);
    pageMaxRow_ = std::max(pageMaxRow_, lastRow);

    // Cells go out row by row, left to right.
    std::stable_sort(laid.begin(), laid.end(), [](const TgtItemPtr& a, const TgtItemPtr& b) {
        auto* x = static_cast<TgtFmTextItem*>(a.get());
        auto* y = static_cast<TgtFmTextItem*>(b.get());
        return x->Row != y->Row ? x->Row < y->Row : x->Column < y->Column;
    });
    laid.insert(laid.end(), others.begin(), others.end());
    list = std::move(laid);
}

void TgtCustomSpreadSheetEngine::layOutColumns(std::vector<TgtFmTextItem*>& items, Columns& columns)
{
    const double w = columnWidth_;
    bool bounded = false;
    double boundary = 0;
    int column = 0, last = -1, joined = 0;
    TgtFmTextItem* reference = nullptr;
    for (auto* item : items) {
        if (!bounded || boundary <= item->X + 1e-6) {  // rounding must not merge a column into the last
            bounded = true;
            boundary = item->X + w;
            column = static_cast<int>(std::nearbyint(std::max(0.0, item->X) / w));
            if (column <= last)
                ++column;
            last = column;
            joined = 0;
            reference = nullptr;
            if (columns.size() < static_cast<size_t>(column) + 1)
                columns.resize(static_cast<size_t>(column) + 1);
        } else if (hasText(*item)) {
            ++joined;
            if (joined == 1)
                reference = item;
            else if (joined == 2) {
                const double rw = TextWidth(*reference, true), jw = TextWidth(*item, true);
                if (same(reference->X + rw, item->X + jw))
                    boundary = reference->X + rw;
                else if (same(reference->X + rw / 2, item->X + jw / 2))
                    boundary = reference->X + rw / 2;
                else {
                    reference = item;
                    joined = 1;
                }
            }
        }
        item->Column = column;
        columns[static_cast<size_t>(column)].push_back(item);
    }
}

int TgtCustomSpreadSheetEngine::layOutRows(const std::vector<TgtFmTextItem*>& items, Columns& columns)
{
    // The continuous layout puts every line exactly one pitch below the one before.
    const double h = Preferences().ContinuousSheet ? ContinuousRowPitch() : rowHeight_;
    const int spacing = Formatting.RowSpacing;
    double bandTop = -h;
    int r = -1;
    TgtFmTextItem* previous = nullptr;
    std::vector<TgtFmTextItem*> done;  // items given a row, in order (rows never decrease)
    for (auto* item : items) {
        if (!hasText(*item)) {
            item->Row = std::max(r, 0);
            continue;
        }
        const double y = std::max(0.0, item->Y);
        const bool inBand = bandTop + h > y && previous;
        if (inBand) {
            if (previous->Y + TextHeight(*previous) / 2 > y) {
                item->Row = r;
                for (auto it = done.rbegin(); it != done.rend() && (*it)->Row == item->Row; ++it) {
                    TgtFmTextItem* earlier = *it;
                    if (earlier->Column != item->Column)
                        continue;
                    if (!(y < earlier->Y + TextHeight(*earlier) / 2)) {
                        item->Row = ++r;
                        break;
                    }
                    previous = earlier;
                }
            } else {
                r = spacing == -1 ? r + 1 : r + spacing + 1;
                item->Row = r;
                bandTop = y;
            }
            // Two different texts in one cell: the column is split at the earlier text's right edge.
            if (item->Column == previous->Column && !same(item->X, previous->X) && item->Row == previous->Row) {
                const int column = item->Column;
                const double edge = previous->X + TextWidth(*previous);
                insertColumnAfter(columns, column);
                std::vector<TgtFmTextItem*> moving;
                for (auto* other : columns[static_cast<size_t>(column)])
                    if (other->X >= edge - 0.5)
                        moving.push_back(other);
                for (auto* other : moving)
                    moveToColumn(columns, other, column + 1);
            }
        } else {
            bandTop = y;
            r = spacing == -1 ? std::max(r + 1, static_cast<int>(std::nearbyint(y / h))) : r + spacing + 1;
            item->Row = r;
        }
        previous = item;
        done.push_back(item);
    }
    return r;
}

void TgtCustomSpreadSheetEngine::alignRightColumns(Columns& columns)
{
    double lMin = 0, wMin = 0, lMax = 0, wMax = 0;
    int rMin = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
        bool any = false;
        for (auto* item : columns[c]) {
            if (item->Alignment != 1)
                continue;
            const double w = TextWidth(*item), left = item->X - w;
            if (!any || left < lMin) {
                lMin = left;
                wMin = w;
            }
            if (!any || left > lMax) {
                lMax = left;
                wMax = w;
            }
            rMin = any ? std::min(rMin, item->Row) : item->Row;
            any = true;
        }
        auto hit = [&](const std::vector<TgtFmTextItem*>& group) {
            int target = -1;
            for (auto* item : group) {
                if (item->Row >= rMin)
                    continue;
                const double a = item->X, b = item->X + TextWidth(*item);
                auto inside = [&](double v) { return v >= a && v <= b; };
                if (inside(lMin) || inside(lMax) || inside(lMin + wMin / 2) || inside(lMax + wMax / 2))
                    target = item->Column;
            }
            return target;
        };
        int target = hit(columns[c]);
        if (target < 0 && c > 0 && rMin > 0) {
            size_t nearest = c;
            for (size_t back = 1; back <= 3 && back <= c; ++back)
                if (!columns[c - back].empty()) {
                    nearest = c - back;
                    break;
                }
            if (nearest == c)
                return;
            target = hit(columns[nearest]);
        }
        if (target < 0 && c + 1 < columns.size() && rMin > 0)
            target = hit(columns[c + 1]);
        if (target < 0)
            continue;
        std::vector<TgtFmTextItem*> moving;
        for (auto* item : columns[c])
            if (item->Alignment == 1 && item->Column != target)
                moving.push_back(item);
        for (auto* item : moving)
            moveToColumn(columns, item, target);
    }
}

void TgtCustomSpreadSheetEngine::separateSharedCells(const std::vector<TgtFmTextItem*>& items, Columns& columns)
{
    for (size_t c = 0; c < columns.size(); ++c) {
        const std::vector<TgtFmTextItem*> list = columns[c];
        for (auto* a : list) {
            if (!hasText(*a) || a->Column != static_cast<int>(c))
                continue;
            const int rowA = a->Row;
            for (auto* b : list) {
                if (b == a || !hasText(*b) || b->Column != a->Column || b->Row != rowA)
                    continue;
                if (b->X < a->X) {
                    const int ca = a->Column;
                    const size_t next = static_cast<size_t>(ca) + 1;
                    const bool nextHasRow = next < columns.size()
                        && std::any_of(columns[next].begin(), columns[next].end(),
                            [&](auto* x) { return x->Row == rowA && hasText(*x); });
                    if (nextHasRow || next >= columns.size())
                        insertColumnAfter(columns, ca);
                    moveToColumn(columns, a, ca + 1);
                    break;
                }
                if (same(b->X, a->X) && b->Y < a->Y) {
                    const auto& col = columns[static_cast<size_t>(a->Column)];
                    if (std::any_of(col.begin(), col.end(), [&](auto* x) { return x->Row == rowA + 1; }))
                        for (auto* x : items)
                            if (x->Row > rowA)
                                ++x->Row;
                    a->Row = rowA + 1;
                    break;
                }
            }
        }
    }
}

void TgtCustomSpreadSheetEngine::separateOverlaps(std::vector<TgtFmTextItem*>& items)
{
    // Texts drawn over one another can still land in one cell; each keeps a cell of its own,
    // the later ones moving right along their row.
    std::vector<TgtFmTextItem*> cells;
    for (auto* item : items)
        if (hasText(*item))
            cells.push_back(item);
    std::stable_sort(cells.begin(), cells.end(), [](auto* a, auto* b) {
        return a->Row != b->Row ? a->Row < b->Row : a->Column != b->Column ? a->Column < b->Column : a->X < b->X;
    });
    for (size_t i = 1; i < cells.size(); ++i)
        if (cells[i]->Row == cells[i - 1]->Row && cells[i]->Column <= cells[i - 1]->Column)
            cells[i]->Column = cells[i - 1]->Column + 1;
}

void TgtCustomSpreadSheetEngine::foldExtraColumns(std::vector<TgtFmTextItem*>& items)
{
    const int last = MaxColumns - 1;
    std::vector<TgtFmTextItem*> extra;
    for (auto* item : items)
        if (item->Column >= last && hasText(*item))
            extra.push_back(item);
    if (std::none_of(extra.begin(), extra.end(), [&](auto* item) { return item->Column > last; }))
        return;
    std::stable_sort(extra.begin(), extra.end(),
        [](auto* a, auto* b) { return a->Row != b->Row ? a->Row < b->Row : a->Column < b->Column; });
    // The row's texts from the last column on become one text in it.
    for (size_t i = 0; i < extra.size();) {
        TgtFmTextItem* first = extra[i];
        first->Column = last;
        size_t j = i + 1;
        for (; j < extra.size() && extra[j]->Row == first->Row; ++j) {
            first->Lines.front() += extra[j]->Lines.front();
            first->CharAdvances.clear();
            extra[j]->Lines.front().clear();
            extra[j]->Column = last;
        }
        i = j;
    }
}

void TgtCustomSpreadSheetEngine::keepIndentation(std::vector<TgtFmTextItem*>& items)
{
    // The blanks a line starts with are drawn as texts of their own; they join the line's first
    // text, which then starts where they did.
    std::vector<TgtFmTextItem*> order;
    for (auto* item : items)
        if (!item->Lines.empty())
            order.push_back(item);
    std::stable_sort(
        order.begin(), order.end(), [](auto* a, auto* b) { return a->Y != b->Y ? a->Y < b->Y : a->X < b->X; });
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        double end = order[i]->X;
        while (j < order.size() && order[j]->Y == order[i]->Y && !hasText(*order[j]) && same(order[j]->X, end)) {
            end += TextWidth(*order[j]);
            ++j;
        }
        if (j > i && j < order.size() && order[j]->Y == order[i]->Y && hasText(*order[j]) && same(order[j]->X, end)) {
            TgtFmTextItem* first = order[j];
            std::u16string blanks;
            std::vector<double> advances;
            bool measured = true;
            for (size_t k = i; k < j; ++k) {
                blanks += order[k]->Lines.front();
                measured = measured && order[k]->CharAdvances.size() == order[k]->Lines.front().size();
                advances.insert(advances.end(), order[k]->CharAdvances.begin(), order[k]->CharAdvances.end());
                order[k]->Lines.front().clear();
            }
            if (measured && first->CharAdvances.size() == first->Lines.front().size()) {
                advances.insert(advances.end(), first->CharAdvances.begin(), first->CharAdvances.end());
                first->CharAdvances = std::move(advances);
            } else
                first->CharAdvances.clear();
            first->Lines.front().insert(0, blanks);
            first->X = order[i]->X;
        }
        // On to the next line.
        const double y = order[i]->Y;
        while (i < order.size() && order[i]->Y == y)
            ++i;
    }
}

void TgtCustomSpreadSheetEngine::fitColumnWidths(const std::vector<TgtFmTextItem*>& items)
{
    // Widths in characters of the sheet's unit ("a" in Arial 10 pt), with one to spare; a column
    // no text reaches is one character wide, so that it opens no gap in the line.
    const double character = columnWidth_ / 8.43;
    std::vector<double> widths;
    for (auto* item : items) {
        if (!hasText(*item) || item->Column < 0)
            continue;
        const auto c = static_cast<size_t>(item->Column);
        if (widths.size() <= c)
            widths.resize(c + 1, 1.0);
        widths[c] = std::max(widths[c], std::ceil(TextWidth(*item) / character) + 1);
    }
    for (size_t c = 0; c < widths.size(); ++c) {
        double wanted = std::min(widths[c], 255.0);
        for (const auto& [column, characters] : columnWidths_)
            if (column == static_cast<int>(c))
                wanted = std::max(wanted, characters);
        SetColumnWidth(static_cast<int>(c), wanted);
    }
}

void TgtCustomSpreadSheetEngine::spaceColumns(Columns& columns)
{
    int next = Formatting.ColumnSpacing;
    for (auto& column : columns) {
        if (column.empty())
            continue;
        for (auto* item : column)
            item->Column = next;
        next += Formatting.ColumnSpacing + 1;
    }
}

}  // namespace lumatype
