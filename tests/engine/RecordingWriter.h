#pragma once
// A writer for tests: records every render call it receives as one line of text, so engine
// behaviour can be checked without a real format. Shapes are recorded as the calls they are
// (the rasterising fallback is not taken), unless `rasterShapes` is set.
#include "engine/gtCstPlnEng.h"

#include <string>
#include <vector>

namespace lumatype::test {

class RecordingWriter : public TgtCustomPlainsheetEngine {
public:
    RecordingWriter()
    {
        Preferences().ShowSetupDialog = false;
        Preferences().OpenAfterCreate = false;
        SetMeasurementUnit(muPixels);
        FileExtension = "rec";
    }

    std::vector<std::string> calls;
    bool rasterShapes = false;
    bool writeFile = false;             // create FileName + ".rec" at the start of the output
    bool allowEarlyPages = true;        // the answer of CanRenderPagesEarly
    std::vector<std::u16string> texts;  // texts of RenderText, in order
    std::vector<std::u16string> shown;  // the same with their variables expanded, as a writer shows them
    bool baseLayout = false;            // paragraphs and tables also go through the base layout

    using TgtCustomDocumentEngine::LayoutTextInBox;
    using TgtCustomDocumentEngine::LineTolerance;
    using TgtCustomDocumentEngine::RenderItems;
    using TgtCustomDocumentEngine::SetEngineCapabilities;
    using TgtCustomDocumentEngine::SetKeepTextSeparate;

    // The calls whose line starts with `prefix`.
    std::vector<std::string> callsStarting(const std::string& prefix) const;

protected:
    void BeginPage() override;
    void EndPage() override { calls.push_back("EndPage"); }
    bool CanRenderPagesEarly() const override { return allowEarlyPages; }
    void BeginDocumentOutput() override;
    void EndDocumentOutput() override;
    void RenderText(TgtTextItem& item) override;
    void RenderImage(TgtImageItem& item) override;
    void RenderImageStream(TgtImageStream& item) override { calls.push_back("RenderImageStream"); }
    void RenderTable(TgtTableItem& item) override;
    void RenderParagraph(TgtParagraphItem& item) override;
    void RenderOtherItem(TgtDocumentItem&) override { calls.push_back("RenderOtherItem"); }
    void RenderClip(TgtClipItem& item) override;
    void RenderPath(TgtPathItem& item) override;
    void RenderPolyPolygon(TgtPolyPolygonItem& item) override;
    void RenderEOF(TgtEOFItem&) override { calls.push_back("RenderEOF"); }
    void RenderPolyDraw(TgtPolyDrawItem& item) override;
    void RenderLine(const lumatype::Pen& pen, double x1, double y1, double x2, double y2) override;
    void RenderRectangle(
        const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2) override;
    void RenderRoundRect(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2,
        double y2, double cw, double ch) override;
    void RenderEllipse(
        const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2) override;
    void RenderPolygon(const std::vector<PointF>& points, const lumatype::Brush& brush, const lumatype::Pen& pen,
        bool filled) override;
    void RenderPolyShape(TgtPolyShapeItem& item, bool filled) override;
    void RenderArc(const lumatype::Pen& pen, double x1, double y1, double x2, double y2, double x3, double y3,
        double x4, double y4) override;
    void RenderPie(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2,
        double x3, double y3, double x4, double y4) override;
    void RenderChord(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2,
        double x3, double y3, double x4, double y4) override;
    void RenderPolyBezier(const std::vector<PointF>& points, const lumatype::Pen& pen) override;
    void RenderShapeBitmap(const Bitmap& bitmap, double x, double y) override;

private:
    TgtOutputFile* file_ = nullptr;
};

}  // namespace lumatype::test
