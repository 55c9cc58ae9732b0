// Clip regions, metafile path brackets and end-of-figure items.
#include "pdf/gtCstPDFEng.h"

#include "pdf/gtCstPDFEng_doc.h"
#include "pdf/gtCstPDFEng_format.h"

namespace lumatype {

using namespace pdf;

namespace {

void CloseClips(PdfDocument& d)
{
    for (; d.clipDepth > 0; --d.clipDepth)
        d.content += " Q ";
}

} // namespace

void TgtCustomPDFEngine::RenderClip(TgtClipItem& item)
{
    PdfDocument& d = Doc();
    CloseClips(d);
    if (item.ResetClip || item.Rects.empty())
        return;
    // With more than one rectangle the first is only the region's bounds; an even-odd clip
    // over it and the rectangles inside it would cut them out.
    const size_t first = item.Rects.size() > 1 ? 1 : 0;
    std::string path;
    for (size_t i = first; i < item.Rects.size(); ++i) {
        const Rect& r = item.Rects[i];
        path += Point(r.left, r.top) + " m " + Point(r.right, r.top) + " l " + Point(r.right, r.bottom) + " l " +
                Point(r.left, r.bottom) + " l " + Point(r.left, r.top) + " l ";
    }
    d.content += " q " + path + " W* n ";
    d.clipDepth = 1;
}

void TgtCustomPDFEngine::RenderEOF(TgtEOFItem&) { CloseClips(Doc()); }

void TgtCustomPDFEngine::RenderPath(TgtPathItem& item)
{
    PdfDocument& d = Doc();
    using enum TgtPathOperation;
    const std::string star = item.AlternateFill ? "*" : "";
    auto finish = [&](const std::string& setup, const std::string& op) {
        if (d.inPath && !d.pathData.empty())
            d.content += "\r\n" + setup + d.pathData + op + "\r\n";
        d.inPath = false;
        d.figureClosed = false;
        d.pathData.clear();
    };
    switch (item.Operation) {
    case poBeginPath:
        d.inPath = true;
        d.figureClosed = false;
        d.pathData.clear();
        break;
    case poEndPath: break;
    case poCloseFigure:
        if (d.inPath) {
            d.pathData += "h ";
            d.figureClosed = true;
        }
        break;
    case poAbortPath:
        d.inPath = false;
        d.pathData.clear();
        break;
    case poFillPath: finish(PdfColor(item.Brush.color) + " rg ", "h f" + star); break;
    case poStrokeAndFillPath: {
        const bool closed = d.figureClosed;
        std::string op;
        if (item.Pen.isNull())
            op = (closed ? "f" : "F") + star;
        else if (item.Brush.isNull())
            op = closed ? "s" : "S";
        else
            op = (closed ? "b" : "B") + star;
        finish((item.Pen.isNull() ? "" : PenPart(item.Pen)) + (item.Brush.isNull() ? "" : BrushPart(item.Brush)), op);
        break;
    }
    case poStrokePath: finish(PenPart(item.Pen), d.figureClosed ? "s" : "S"); break;
    case poSelectClipPath: {
        if (!d.inPath)
            break;
        const bool copy = item.ClipMode == 5; // RGN_COPY replaces the clip; others intersect
        if (d.clipDepth > 0 && copy)
            d.content += "\r\n Q q \r\n";
        else {
            d.content += "\r\n q \r\n";
            ++d.clipDepth;
        }
        d.content += d.pathData + " W* n ";
        d.inPath = false;
        d.pathData.clear();
        break;
    }
    }
}

} // namespace lumatype
