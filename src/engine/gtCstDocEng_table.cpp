// Tables of the direct drawing operations: columns, rows that grow to their cells, text and
// image cells, pagination over as many pages as the rows need (one record per finished table),
// and the base rendering of a page's share of a table through rectangles, lines, text and images.
#include "engine/gtCstDocEng.h"

#include "engine/gtTextLayout.h"

#include <cmath>
#include <numeric>

namespace lumatype {

namespace {

// Rounds with std::nearbyint; in the default mode halves go to the even neighbour.
int roundInt(double v) { return static_cast<int>(std::nearbyint(v)); }

// Side indices passed to CellInsetPx.
enum { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

// The height a page gives to table rows: the page less its margins, header and footer.
double contentHeight(const TgtPageSettings& s)
{
    // Example: page 1100, top margin 50, header 40, footer 30, bottom margin 50 leave 930 pixels.
    return s.HeightPx() - s.TopMarginPx() - s.HeaderHeightPx() - s.FooterHeightPx() - s.BottomMarginPx();
}

}  // namespace

// Returns the open table's column list, so the caller can set widths and titles before adding
// rows. The pointer lives only while this table stays open. It is null when no document is in
// progress, the column count is not positive, or the origin lies outside the drawing area. A table
// still open is finished first.
std::vector<TgtColumn>* TgtCustomDocumentEngine::StartTable(int columnCount, double x, double y)
{
    if (!inProgress_ || columnCount <= 0)
        return nullptr;
    if (openTable_)
        FinishTable();
    // x and y are converted to device pixels and measured from the drawing area's corner.
    const double left = ToDeviceX(x) + drawingArea_.left, top = ToDeviceY(y) + drawingArea_.top;
    if (!inArea(left, top))
        return nullptr;
    auto table = std::make_shared<TgtTableItem>();
    table->X = left;
    table->Y = top;
    table->ColumnCount = columnCount;
    table->TableSettings = TableSettings;
    table->Font = Font;
    table->Pen = Pen;
    table->Brush = Brush;
    table->TextEffects = TextEffects;
    // The table may use the width and height left between its origin and the drawing area's right
    // and bottom edges.
    table->MaxWidth = drawingArea_.right - left;
    table->MaxHeight = drawingArea_.bottom - top;
    TgtColumn column;
    column.Width = TableSettings.DefaultColumnWidthPx();
    table->Columns.assign(static_cast<std::size_t>(columnCount), column);
    openTable_ = std::move(table);
    return &openTable_->Columns;
}

namespace {

// The space below the rows above the current row, before a new row is appended.
double spaceForNextRow(const TgtTableItem& t, const RectF& area)
{
    // Sums the heights of rows before the current index; a negative index counts as none. Example:
    // area bottom 1000, table Y 100, titles 30, RowHeights {40, 50} with CurrentRow 1 gives 1000 -
    // 100 - 30 - 40 = 830.
    const double titles = t.TableSettings.ShowTitles ? t.TableSettings.TitleHeightPx() : 0;
    const int above = std::max(0, t.CurrentRow);
    const double rows = std::accumulate(t.RowHeights.begin(), t.RowHeights.begin() + above, 0.0);
    return area.bottom - t.Y - titles - rows;
}

void appendRow(TgtTableItem& t, int height)
{
    // Keeps RowHeights and Rows the same length and makes the new row the current one.
    t.RowHeights.push_back(height);
    t.Rows.emplace_back();
    t.CurrentRow = static_cast<int>(t.Rows.size()) - 1;
}

}  // namespace

// Returns the space computed before the row is added, or -1 with no open table. A height that
// scaled by unitFactor_ exceeds one page's content less the title height is cut to that room,
// floored. Otherwise it is converted to device pixels.
double TgtCustomDocumentEngine::NewTableRow(double height)
{
    if (!openTable_)
        return -1;
    TgtTableItem& t = *openTable_;
    const double space = spaceForNextRow(t, drawingArea_);
    // The room uses the engine's page_ settings and subtracts the title height even when titles
    // are hidden.
    const double room = contentHeight(page_) - t.TableSettings.TitleHeightPx();
    appendRow(t, height * unitFactor_ > room ? static_cast<int>(std::floor(room)) : roundInt(ToDeviceY(height)));
    return space;
}

double TgtCustomDocumentEngine::NewTableRow()
{
    if (!openTable_)
        return -1;
    TgtTableItem& t = *openTable_;
    const double space = spaceForNextRow(t, drawingArea_);
    const double room = contentHeight(page_) - t.TableSettings.TitleHeightPx();
    // A default row height that cannot fit lowers the table's setting to room - 1, which then
    // holds for every later default row.
    if (t.TableSettings.DefaultRowHeightPx() > room)
        t.TableSettings.SetDefaultRowHeightPx(room - 1);
    appendRow(t, roundInt(t.TableSettings.DefaultRowHeightPx()));
    return space;
}

void TgtCustomDocumentEngine::TableCellText(int column, const std::u16string& text)
{
    if (!openTable_ || !canDraw(ecText, ItemsToRender.irText))
        return;
    TgtTableItem& t = *openTable_;
    if (t.CurrentRow < 0 || column < 0 || column >= t.ColumnCount)
        return;
    const TgtTableSettings& s = t.TableSettings;
    TgtColumn& col = t.Columns[column];
    auto item = std::make_shared<TgtTextItem>();
    // X and Y store the column and row indices, not positions; renderTableRow finds a cell by
    // comparing X with the column.
    item->X = column;
    item->Y = t.CurrentRow;
    item->Font = Font;
    item->Brush = Brush;
    item->TextEffects = TextEffects;
    const double width = col.Width - s.CellInsetPx(kLeft) - s.CellInsetPx(kRight);
    const int needed
        = WrapText(ExpandVariables(text, false), item->Lines, item->Font, s.AutoWidth, width, width, Pen.width);
    // Under AutoWidth the column only ever widens, to the wrapped width plus both side insets.
    if (s.AutoWidth && needed + s.CellInsetPx(kLeft) + s.CellInsetPx(kRight) > col.Width)
        col.Width = needed + s.CellInsetPx(kLeft) + s.CellInsetPx(kRight);
    // Example: 3 lines with a "W" height of 16 and top and bottom insets of 2 each give 52.
    const int height = roundInt(static_cast<double>(item->Lines.size()) * MeasureText(u"W", item->Font).cy
        + s.CellInsetPx(kTop) + s.CellInsetPx(kBottom));
    int& rowHeight = t.RowHeights[t.CurrentRow];
    // A row grows to its tallest cell and never shrinks here.
    rowHeight = std::max(rowHeight, height);
    t.Rows[t.CurrentRow].push_back(std::move(item));
}

void TgtCustomDocumentEngine::TableCellImage(int column, TgtGraphicPtr graphic, double width, double height)
{
    if (!openTable_ || !canDraw(ecImage, ItemsToRender.irImage))
        return;
    TgtTableItem& t = *openTable_;
    if (t.CurrentRow < 0 || column < 0 || column >= t.ColumnCount)
        return;
    const int index = AddImage(std::move(graphic));
    // If the image cannot be added to the list, nothing is added to the row.
    if (index < 0)
        return;
    const TgtGraphic& g = *imageList_[index];
    const TgtTableSettings& s = t.TableSettings;
    TgtColumn& col = t.Columns[column];
    const double insetsX = s.CellInsetPx(kLeft) + s.CellInsetPx(kRight);
    const double insetsY = s.CellInsetPx(kTop) + s.CellInsetPx(kBottom);
    const double w = ImageSettings.ActualSize ? g.Width : ToDeviceX(width);
    const double h = ImageSettings.ActualSize ? g.Height : ToDeviceY(height);
    double o = roundInt(w + insetsX);
    int needed = 0;
    if (s.AutoWidth) {
        col.Width = std::max(col.Width, o);
        needed = roundInt(h + insetsY);
    } else {
        // With a fixed width the image is squeezed to the column. Example: w 200, h 100,
        // horizontal and vertical insets 4 each, column 104: o = min(204, 104) = 104, and needed =
        // round(100 * 100 / 200 + 4) = 54.
        o = std::min(o, col.Width);
        // The image keeps its aspect ratio in the width it gets.
        needed = roundInt((w > 0 ? (o - insetsX) * h / w : h) + insetsY);
    }
    int& rowHeight = t.RowHeights[t.CurrentRow];
    rowHeight = std::max(rowHeight, needed);
    auto item = std::make_shared<TgtImageItem>();
    item->X = column;
    item->Y = t.CurrentRow;
    item->ImageSettings = ImageSettings;
    // Width and Height below already hold the resolved size, so ActualSize is cleared.
    item->ImageSettings.ActualSize = false;
    if (ImageSettings.DrawFrame) {
        item->Frame = ItemFrame;
        item->Pen = Pen;
    }
    item->Brush = Brush;
    item->ImageIndex = index;
    item->Width = o - insetsX;
    item->Height = needed - insetsY;
    // The bounds are local to the cell; renderTableRow moves them to the cell's position.
    item->Bounds = { 0, 0, item->Width, item->Height };
    t.Rows[t.CurrentRow].push_back(std::move(item));
}

void TgtCustomDocumentEngine::FinishTable()
{
    if (!openTable_)
        return;
    // The open table is taken and cleared before anything else, so it is closed even when no
    // document is in progress and the table is then dropped.
    std::shared_ptr<TgtTableItem> table = std::move(openTable_);
    openTable_.reset();
    if (!inProgress_)
        return;
    // RowCounts holds how many rows each page from FirstPage on receives; a trailing 0 ends the
    // list.
    TgtTablePagination record;
    record.Table = table;
    record.FirstPage = currentPage_;
    const TgtTableSettings& s = table->TableSettings;
    const TgtPageSettings* ps = &CurrentPageItem()->Settings;
    double y = table->Y + (s.ShowTitles ? s.TitleHeightPx() : 0);
    int count = 0;
    for (std::size_t r = 0; r < table->RowHeights.size();) {
        const double room = contentHeight(*ps);
        int& height = table->RowHeights[r];
        // A row taller than a page's content is cut to fit, and the cut height is stored in the
        // table.
        if (height > room)
            height = static_cast<int>(std::floor(room));
        const double bottom = ps->HeightPx() - ps->FooterHeightPx() - ps->BottomMarginPx();
        // Without AutoPaginate every row stays on the table's first page; a row at the top of a
        // fresh page always stays there, so the loop never opens pages for ever.
        const bool freshPage = count == 0 && y <= ps->TopMarginPx() + ps->HeaderHeightPx();
        if (y + height <= bottom || !AutoPaginate || freshPage) {
            y += height;
            ++count;
            ++r;
            continue;
        }
        // Page break: the current page keeps `count` rows and its own reference to the table. A
        // new page opens, and y restarts at the top of its content.
        record.RowCounts.push_back(count);
        addItem(table);
        NewPage();
        ps = &CurrentPageItem()->Settings;
        y = ps->TopMarginPx() + ps->HeaderHeightPx();
        count = 0;
    }
    record.RowCounts.push_back(count);
    // Example: 10 rows with a break after 6 give RowCounts {6, 4, 0}, and the table is added to
    // both pages.
    record.RowCounts.push_back(0);
    addItem(table);
    tablePaginations_.push_back(std::move(record));
}

// ---- Rendering ----------------------------------------------------------------------------

// Draws one row (-1: the title row) of `height` at `y`.
void TgtCustomDocumentEngine::renderTableRow(TgtTableItem& table, int row, double y, double height)
{
    const TgtTableSettings& s = table.TableSettings;
    const double insL = s.CellInsetPx(kLeft), insT = s.CellInsetPx(kTop), insR = s.CellInsetPx(kRight),
                 insB = s.CellInsetPx(kBottom);
    double x = table.X;
    // Columns run left to right until x passes MaxWidth. A column that starts inside the limit is
    // drawn whole; later ones are skipped.
    for (int c = 0; c < table.ColumnCount && x - table.X < table.MaxWidth; ++c) {
        const TgtColumn& col = table.Columns[c];
        lumatype::Pen pen = table.Pen;
        lumatype::Brush brush = table.Brush;
        lumatype::Font font = table.Font;
        TgtFrame frame;
        // The handler may change the pen, brush, font and frame of this one cell. The frame starts
        // as a default TgtFrame.
        if (OnCellDraw)
            OnCellDraw(*this, row, c, pen, brush, font, frame);
        lumatype::Pen clearPen = pen;
        clearPen.style = PS_NULL;
        const double r = x + col.Width, b = y + height;
        RenderRectangle(clearPen, brush, x, y, r, b);
        if (frame.IsLeft)
            RenderLine(pen, x, y, x, b);
        if (frame.IsTop)
            RenderLine(pen, x, y, r, y);
        if (frame.IsRight)
            RenderLine(pen, r, y, r, b);
        if (frame.IsBottom)
            RenderLine(pen, x, b, r, b);
        auto layText = [&](std::vector<std::u16string> lines) {
            TgtTextItem text;
            text.X = x;
            text.Y = y;
            text.Lines = std::move(lines);
            text.Font = font;
            text.Brush = brush;
            text.TextEffects = table.TextEffects;
            LayoutTextInBox(text, col.Alignment, insL, insT, insR, insB, height, col.Width, 0);
        };
        // Insets that leave no inner space skip body cells; the title row is still drawn.
        const bool roomInside = insL + insR < col.Width && insT + insB < height;
        if (row < 0) {
            std::vector<std::u16string> lines;
            const double width = col.Width - insL - insR;
            WrapText(ExpandVariables(col.Title, true), lines, font, s.AutoWidth, width, width, pen.width);
            layText(std::move(lines));
        } else if (roomInside && row < static_cast<int>(table.Rows.size())) {
            // Only the first cell matching this column is drawn, and an image is clipped to the
            // cell's inner size.
            for (const TgtItemPtr& cell : table.Rows[row]) {
                if (auto* image = dynamic_cast<TgtImageItem*>(cell.get())) {
                    if (static_cast<int>(image->X) != c)
                        continue;
                    TgtImageItem placed = *image;
                    placed.Pen = pen;
                    placed.Brush = brush;
                    placed.X = x + insL;
                    placed.Y = y + insT;
                    placed.Width = std::min(placed.Width, col.Width - insL - insR);
                    placed.Height = std::min(placed.Height, height - insT - insB);
                    placed.Bounds = { placed.X, placed.Y, placed.X + placed.Width, placed.Y + placed.Height };
                    RenderImage(placed);
                    break;
                }
                if (auto* text = dynamic_cast<TgtTextItem*>(cell.get())) {
                    if (static_cast<int>(text->X) != c)
                        continue;
                    layText(text->Lines);
                    break;
                }
            }
        }
        x += col.Width;
    }
}

void TgtCustomDocumentEngine::RenderTable(TgtTableItem& item)
{
    // Finds the first unfinished record for this table. The page's index within it selects that
    // page's share of rows.
    auto record = std::find_if(tablePaginations_.begin(), tablePaginations_.end(),
        [&](const TgtTablePagination& p) { return p.Table.get() == &item && !p.Finished; });
    if (record == tablePaginations_.end())
        return;
    const int index = currentPage_ - record->FirstPage;
    if (index < 0 || index >= static_cast<int>(record->RowCounts.size()))
        return;
    // Example: RowCounts {6, 4, 0}, FirstPage 3 and current page 4 give index 1, first row 6 and
    // count 4.
    const int first = std::accumulate(record->RowCounts.begin(), record->RowCounts.begin() + index, 0);
    const int count = record->RowCounts[index];
    const TgtPageItem* page = CurrentPageItem();
    const TgtPageSettings& ps = page ? page->Settings : page_;
    const TgtTableSettings& s = item.TableSettings;
    // The first share starts at the table's origin; later shares start under the header.
    double y = index == 0 ? item.Y : ps.TopMarginPx() + ps.HeaderHeightPx();
    if (index == 0 && s.ShowTitles) {
        // The title row is at least TitleHeightPx and grows to the tallest wrapped column title.
        double titleHeight = s.TitleHeightPx();
        const double lineHeight = MeasureText(u"W", item.Font).cy;
        for (const TgtColumn& col : item.Columns) {
            std::vector<std::u16string> lines;
            const double width = col.Width - s.CellInsetPx(kLeft) - s.CellInsetPx(kRight);
            WrapText(ExpandVariables(col.Title, true), lines, item.Font, s.AutoWidth, width, width, item.Pen.width);
            titleHeight = std::max(titleHeight,
                static_cast<double>(lines.size()) * lineHeight + s.CellInsetPx(kTop) + s.CellInsetPx(kBottom));
        }
        renderTableRow(item, -1, y, titleHeight);
        y += titleHeight;
    }
    for (int r = first; r < first + count && r < static_cast<int>(item.RowHeights.size()); ++r) {
        renderTableRow(item, r, y, item.RowHeights[r]);
        y += item.RowHeights[r];
    }
    // On the page holding the last share the record is marked finished, so later lookups skip it.
    if (index + 1 >= static_cast<int>(record->RowCounts.size()) || record->RowCounts[index + 1] == 0)
        record->Finished = true;
}

}  // namespace lumatype
