/*
 * Implements the test writer's overrides so that each render call it receives appends one line of
 * text to `calls`, made of the method name and its numbers. Line, rectangle and polygon calls go
 * to the base engine's own rendering instead when `rasterShapes` is set, and are then not
 * recorded; every other shape is always recorded. Document output can open a file at the start and
 * writes the page count into it at the end. Text calls also keep their first line, both raw and
 * with variables expanded, for the tests to read.
 */
#include "RecordingWriter.h"

#include "platform/Bitmap.h"
#include "platform/CodePage.h"

#include <sstream>

namespace lumatype::test {

namespace {

// Default stream formatting with six significant digits: 25.0 gives "25" and 2.5 gives "2.5", but
// 1234567 gives "1.23457e+06", so string comparisons in tests hold only for short coordinates.
std::string num(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

// Each point becomes " x,y" with a leading space, so "RenderLine" followed by (1,2) and (3,4)
// reads "RenderLine 1,2 3,4".
std::string points(const std::vector<PointF>& pts)
{
    std::string out;
    for (const PointF& p : pts)
        out += " " + num(p.x) + "," + num(p.y);
    return out;
}

}  // namespace

// rfind with position 0 matches only at the start, so this is a starts-with filter that keeps the
// recorded order; an empty prefix returns every call.
std::vector<std::string> RecordingWriter::callsStarting(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) == 0)
            out.push_back(c);
    return out;
}

// The page number is whatever CurrentPage reports when the engine calls this.
void RecordingWriter::BeginPage() { calls.push_back("BeginPage " + std::to_string(CurrentPage())); }

void RecordingWriter::BeginDocumentOutput()
{
    calls.push_back("BeginDocumentOutput");
    // The file pointer is kept until EndDocumentOutput, which is the only place it is written to
    // and closed.
    if (writeFile)
        file_ = &CreateOutputFile(FileName() + "." + FileExtension);
}

void RecordingWriter::EndDocumentOutput()
{
    calls.push_back("EndDocumentOutput");
    // The pointer is cleared after closing, so a second EndDocumentOutput writes nothing.
    if (file_) {
        file_->Write("pages " + std::to_string(PageCount()) + "\n");
        file_->Close();
        file_ = nullptr;
    }
}

void RecordingWriter::RenderText(TgtTextItem& item)
{
    std::string text;
    // The call line joins all lines in UTF-8, while `texts` keeps only the first line; an item
    // with no lines still adds an empty string, so `texts` and `shown` each grow by one per call.
    for (const auto& l : item.Lines)
        text += Utf16ToUtf8(l);
    texts.push_back(item.Lines.empty() ? std::u16string() : item.Lines.front());
    shown.push_back(ExpandVariables(texts.back(), true));
    calls.push_back("RenderText " + num(item.X) + " " + num(item.Y) + " '" + text + "'");
}

void RecordingWriter::RenderTable(TgtTableItem& item)
{
    calls.push_back("RenderTable");
    // Without `baseLayout` the table is only recorded and none of its content is rendered.
    if (baseLayout)
        TgtCustomPlainsheetEngine::RenderTable(item);
}

void RecordingWriter::RenderParagraph(TgtParagraphItem& item)
{
    calls.push_back("RenderParagraph");
    if (baseLayout)
        TgtCustomPlainsheetEngine::RenderParagraph(item);
}

void RecordingWriter::RenderImage(TgtImageItem& item)
{
    calls.push_back("RenderImage " + num(item.X) + " " + num(item.Y) + " " + num(item.Width) + "x" + num(item.Height)
        + " #" + std::to_string(item.ImageIndex));
}

void RecordingWriter::RenderClip(TgtClipItem& item)
{
    calls.push_back(
        std::string("RenderClip ") + (item.ResetClip ? "reset" : "set " + std::to_string(item.RectCount())));
}

void RecordingWriter::RenderPath(TgtPathItem& item)
{
    calls.push_back("RenderPath " + std::to_string(static_cast<int>(item.Operation)));
}

void RecordingWriter::RenderPolyPolygon(TgtPolyPolygonItem& item)
{
    calls.push_back("RenderPolyPolygon " + std::to_string(item.PolygonCount()) + points(item.Points));
}

void RecordingWriter::RenderPolyDraw(TgtPolyDrawItem& item) { calls.push_back("RenderPolyDraw" + points(item.Points)); }

// When `rasterShapes` is set, the base call runs and the method returns before recording. It is
// used only in RenderLine, RenderRectangle and RenderPolygon.
#define RASTER_OR(call)                                                                                                \
    if (rasterShapes) {                                                                                                \
        call;                                                                                                          \
        return;                                                                                                        \
    }

void RecordingWriter::RenderLine(const lumatype::Pen& pen, double x1, double y1, double x2, double y2)
{
    RASTER_OR(TgtCustomPlainsheetEngine::RenderLine(pen, x1, y1, x2, y2));
    calls.push_back("RenderLine" + points({ { x1, y1 }, { x2, y2 } }));
}

void RecordingWriter::RenderRectangle(
    const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2)
{
    RASTER_OR(TgtCustomPlainsheetEngine::RenderRectangle(pen, brush, x1, y1, x2, y2));
    calls.push_back("RenderRectangle" + points({ { x1, y1 }, { x2, y2 } }));
}

void RecordingWriter::RenderRoundRect(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1,
    double x2, double y2, double cw, double ch)
{
    // The corner width and height go in as a third pair: "RenderRoundRect 0,0 10,10 2,2".
    calls.push_back("RenderRoundRect" + points({ { x1, y1 }, { x2, y2 }, { cw, ch } }));
}

void RecordingWriter::RenderEllipse(
    const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2)
{
    calls.push_back("RenderEllipse" + points({ { x1, y1 }, { x2, y2 } }));
}

void RecordingWriter::RenderPolygon(
    const std::vector<PointF>& pts, const lumatype::Brush& brush, const lumatype::Pen& pen, bool filled)
{
    RASTER_OR(TgtCustomPlainsheetEngine::RenderPolygon(pts, brush, pen, filled));
    // A filled polygon is recorded as "RenderPolygon", an unfilled one as "RenderPolyline", with
    // the same point list.
    calls.push_back(std::string(filled ? "RenderPolygon" : "RenderPolyline") + points(pts));
}

void RecordingWriter::RenderPolyShape(TgtPolyShapeItem& item, bool filled)
{
    calls.push_back("RenderPolyShape " + std::to_string(item.Shapes.size()) + (filled ? " filled" : ""));
}

void RecordingWriter::RenderArc(
    const lumatype::Pen&, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    // Arc, pie and chord record the bounding box followed by the two further points, four pairs in
    // all.
    calls.push_back("RenderArc" + points({ { x1, y1 }, { x2, y2 }, { x3, y3 }, { x4, y4 } }));
}

void RecordingWriter::RenderPie(const lumatype::Pen&, const lumatype::Brush&, double x1, double y1, double x2,
    double y2, double x3, double y3, double x4, double y4)
{
    calls.push_back("RenderPie" + points({ { x1, y1 }, { x2, y2 }, { x3, y3 }, { x4, y4 } }));
}

void RecordingWriter::RenderChord(const lumatype::Pen&, const lumatype::Brush&, double x1, double y1, double x2,
    double y2, double x3, double y3, double x4, double y4)
{
    calls.push_back("RenderChord" + points({ { x1, y1 }, { x2, y2 }, { x3, y3 }, { x4, y4 } }));
}

void RecordingWriter::RenderPolyBezier(const std::vector<PointF>& pts, const lumatype::Pen&)
{
    calls.push_back("RenderPolyBezier" + points(pts));
}

void RecordingWriter::RenderShapeBitmap(const Bitmap& bitmap, double x, double y)
{
    // Records only the bitmap's size and position, not its pixels.
    calls.push_back("RenderShapeBitmap " + std::to_string(bitmap.width()) + "x" + std::to_string(bitmap.height())
        + " at " + num(x) + "," + num(y));
}

}  // namespace lumatype::test
