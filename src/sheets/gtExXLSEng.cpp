// Drawing objects of the Excel writer: OBJ records anchored to the cells the object covers.
#include "sheets/gtExXLSEng.h"

#include "sheets/gtSheetRecords.h"

#include <algorithm>
#include <cmath>

namespace lumatype {

using namespace sheets;

namespace {

enum ObjectType { otLine = 1, otRectangle = 2, otOval = 3, otPolygon = 9 };

int fillCode(const lumatype::Brush& brush)
{
    if (brush.style == BS_NULL)
        return 0;
    if (brush.style != BS_HATCHED)
        return 1;
    static const int hatches[] = { 11, 12, 7, 8, 15, 9 };
    return brush.hatch < 6 ? hatches[brush.hatch] : 1;
}

void setByte(std::string& r, std::size_t at, int value) { r[at] = static_cast<char>(value & 0xFF); }

}  // namespace

void TgtExExcelEngine::BeginDocumentOutput()
{
    TgtCustomExcelEngine::BeginDocumentOutput();
    rowHeights_.clear();
    currentRow_ = -1;
    currentHeight_ = 0;
}

void TgtExExcelEngine::BeginPage()
{
    TgtCustomExcelEngine::BeginPage();
    currentRow_ = -1;
}

void TgtExExcelEngine::RenderText(TgtTextItem& item)
{
    TgtCustomExcelEngine::RenderText(item);
    auto* fm = dynamic_cast<TgtFmTextItem*>(&item);
    if (!fm || fm->Row < 0 || TrimText(CellLine(item)).empty())
        return;
    if (fm->Row == currentRow_) {
        currentHeight_ = std::max(currentHeight_, static_cast<double>(MeasureText(u"W", item.Font).cy));
        return;
    }
    if (currentRow_ != -1)
        rowHeights_.push_back(currentHeight_);
    for (int r = currentRow_ + 1; r < fm->Row; ++r)
        rowHeights_.push_back(RowUnit());
    currentRow_ = fm->Row;
    currentHeight_ = RowUnit();
}

double TgtExExcelEngine::rowHeight(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < rowHeights_.size() && rowHeights_[row] > 0 ? rowHeights_[row]
                                                                                             : RowUnit();
}

std::string TgtExExcelEngine::objectHead(int type, double x1, double y1, double x2, double y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    const double w = SheetColumnWidth();
    auto columnWidth = [&](int column) {
        for (const auto& [c, chars] : ColumnWidths())
            if (c == column)
                return std::max(1.0, std::nearbyint(w * chars / Formatting.ScaleX / 8.43));
        return std::max(1.0, std::nearbyint(w / Formatting.ScaleX));
    };
    const double c = std::max(0.0, x1) / w;
    const int left = static_cast<int>(c);
    const int leftOffset = static_cast<int>((c - left) * w / columnWidth(left) * 1024);
    double o = (c - left) * w + (x2 - x1);
    int right = left, rightOffset = 0;
    while (o > 0) {
        const double cw = columnWidth(right);
        if (o <= cw) {
            rightOffset = static_cast<int>(std::nearbyint(o / cw * 1024));
            break;
        }
        o -= cw;
        ++right;
    }

    const double rh = SheetRowHeight();
    const double d = std::max(0.0, y1) / rh;
    const int top = static_cast<int>(std::fabs(d));
    const double f = rowHeight(top);
    const int topOffset = std::min(256, static_cast<int>((d - top) * rh / f * 256));
    const double h = (y2 - y1) - f + f * topOffset / 256;
    int bottom = top, bottomOffset = 0;
    if (h < 0) {
        bottomOffset = static_cast<int>(std::nearbyint((f + h) / f * 256));
    } else {
        double sum = 0;
        bool found = false;
        for (size_t k = static_cast<size_t>(top) + 1; k < rowHeights_.size(); ++k) {
            if (sum + rowHeight(static_cast<int>(k)) > h) {
                bottom = static_cast<int>(k);
                bottomOffset = static_cast<int>((h - sum) / rowHeight(bottom) * 256);
                found = true;
                break;
            }
            sum += rowHeight(static_cast<int>(k));
        }
        if (!found) {
            const double rest = (h - sum) / RowUnit();
            bottom = std::max(static_cast<int>(rowHeights_.size()), top + 1) + static_cast<int>(rest);
            bottomOffset = static_cast<int>((rest - std::trunc(rest)) * 256);
            RaisePageMaxRow(bottom);
        }
    }
    int offset = SheetRowOffset();
    // Once a page has gone on to a new sheet, an object anchored in the part before the switch
    // starts at the new sheet's first row, keeping its height.
    if (top + offset < 0)
        offset = -top;
    std::string r;
    ++objectCounter_;
    PutU32(r, objectCounter_);
    PutU16(r, static_cast<unsigned>(type));
    PutU16(r, objectCounter_ & 0xFFFF);
    PutU16(r, 0x0604);
    const int values[]
        = { left, leftOffset, top + offset, topOffset, right, rightOffset, bottom + offset, bottomOffset };
    for (int v : values)
        PutU16(r, static_cast<unsigned>(std::clamp(v, 0, 0xFFFF)));
    r.append(8, '\0');
    return r;
}

std::string TgtExExcelEngine::boxObject(
    int type, const lumatype::Pen& pen, const lumatype::Brush* brush, double x1, double y1, double x2, double y2)
{
    std::string r = objectHead(type, x1, y1, x2, y2);
    r.resize(46, '\0');  // 44 bytes and the length of an empty formula, which readers look for
    setByte(r, 34, ColorByte(clWhite));
    if (brush && !brush->isNull()) {
        setByte(r, 35, ColorByte(brush->color));
        setByte(r, 36, fillCode(*brush));
    }
    setByte(r, 38, ColorByte(pen.color));
    setByte(r, 39, static_cast<int>(pen.kind()));
    setByte(r, 40, pen.width);
    return r;
}

void TgtExExcelEngine::RenderLine(const lumatype::Pen& pen, double x1, double y1, double x2, double y2)
{
    std::string r = objectHead(otLine, x1, y1, x2, y2);
    r.resize(44, '\0');
    setByte(r, 34, ColorByte(pen.color));
    setByte(r, 35, static_cast<int>(pen.kind()));
    setByte(r, 36, pen.width);
    WriteRecord(CellBuffer(), 0x005D, r);
}

void TgtExExcelEngine::RenderRectangle(
    const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2)
{
    WriteRecord(CellBuffer(), 0x005D, boxObject(otRectangle, pen, &brush, x1, y1, x2, y2));
}

void TgtExExcelEngine::RenderRoundRect(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1,
    double x2, double y2, double cornerWidth, double cornerHeight)
{
    std::string r = boxObject(otRectangle, pen, &brush, x1, y1, x2, y2);
    const int g = static_cast<int>(std::nearbyint((cornerWidth + cornerHeight) / 2));
    const unsigned v = static_cast<unsigned>(g * 4 + 1) & 0xFFFF;
    setByte(r, 42, static_cast<int>(v & 0xFF));
    setByte(r, 43, static_cast<int>(v >> 8));
    WriteRecord(CellBuffer(), 0x005D, r);
}

void TgtExExcelEngine::RenderEllipse(
    const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2)
{
    WriteRecord(CellBuffer(), 0x005D, boxObject(otOval, pen, &brush, x1, y1, x2, y2));
}

void TgtExExcelEngine::RenderPolygon(
    const std::vector<PointF>& points, const lumatype::Brush& brush, const lumatype::Pen& pen, bool filled)
{
    if (points.empty())
        return;
    std::vector<PointF> pts = points;
    if (filled)
        pts.push_back(points.front());
    if (pts.size() > 0x3FFF)  // COORDLIST must fit one record
        return;
    double minX = pts[0].x, minY = pts[0].y, maxX = pts[0].x, maxY = pts[0].y;
    for (const auto& p : pts) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    std::string r = objectHead(otPolygon, minX, minY, maxX, maxY);
    r.resize(68, '\0');  // 66 bytes and the length of an empty formula
    setByte(r, 34, ColorByte(clWhite));
    if (filled && !brush.isNull()) {
        setByte(r, 35, ColorByte(brush.color));
        setByte(r, 36, fillCode(brush));
    }
    setByte(r, 38, ColorByte(pen.color));
    setByte(r, 39, static_cast<int>(pen.kind()));
    setByte(r, 40, pen.width);
    if (filled)
        setByte(r, 44, 1);
    setByte(r, 56, static_cast<int>(pts.size() & 0xFF));
    setByte(r, 57, static_cast<int>(pts.size() >> 8));
    WriteRecord(CellBuffer(), 0x005D, r);
    std::string coords;
    for (const auto& p : pts) {
        PutU16(coords, static_cast<unsigned>(static_cast<int>(std::nearbyint(p.x - minX)) & 0xFFFF));
        PutU16(coords, static_cast<unsigned>(static_cast<int>(std::nearbyint(p.y - minY)) & 0xFFFF));
    }
    WriteRecord(CellBuffer(), 0x00A9, coords);
}

}  // namespace lumatype
