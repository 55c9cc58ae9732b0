#pragma once
// TgtExExcelEngine: the Excel writer with drawing objects (lines, rectangles, ovals, polygons,
// text boxes and pictures) anchored to the cells around them; TgtExcelEngine, the engine the
// application creates, adds nothing to it.
#include "sheets/gtCstXLSEng.h"

#include <string>
#include <vector>

namespace lumatype {

class TgtExExcelEngine : public TgtCustomExcelEngine {
public:
    // Heights in pixels of the layout rows seen so far (the anchors of drawing objects).
    const std::vector<double>& RowHeights() const { return rowHeights_; }

protected:
    void BeginDocumentOutput() override;
    void BeginPage() override;
    void RenderText(TgtTextItem& item) override;
    void RenderLine(const lumatype::Pen& pen, double x1, double y1, double x2, double y2) override;
    void RenderRectangle(
        const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2) override;
    void RenderRoundRect(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2,
        double y2, double cornerWidth, double cornerHeight) override;
    void RenderEllipse(
        const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2) override;
    void RenderPolygon(const std::vector<PointF>& points, const lumatype::Brush& brush, const lumatype::Pen& pen,
        bool filled) override;
    void RenderTextBox(TgtTextBoxItem& item) override;
    void RenderImage(TgtImageItem& item) override;
    void RenderShapeBitmap(const Bitmap& bitmap, double x, double y) override;
    void SheetPrologue(std::string& records) override;
    std::string EncodeObjectText(std::string& head, std::u16string_view text, int codePage) override;

private:
    // The OBJ record's common part for an object of `type` over the box.
    std::string objectHead(int type, double x1, double y1, double x2, double y2);
    std::string boxObject(
        int type, const lumatype::Pen& pen, const lumatype::Brush* brush, double x1, double y1, double x2, double y2);
    double rowHeight(int row) const;
    // A picture object and its pixels (IMDATA, then CONTINUE records) over the box.
    std::string pictureRecords(
        const Bitmap& bitmap, double x1, double y1, double x2, double y2, bool background = false);

    std::vector<double> rowHeights_;
    int currentRow_ = -1;
    double currentHeight_ = 0;
    std::uint32_t objectCounter_ = 0;
};

class TgtExcelEngine : public TgtExExcelEngine { };

}  // namespace lumatype
