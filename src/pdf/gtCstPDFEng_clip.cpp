// Clip regions, metafile path brackets and end-of-figure items.
#include "pdf/gtCstPDFEng.h"

#include "pdf/gtCstPDFEng_doc.h"
#include "pdf/gtCstPDFEng_format.h"

#include <initializer_list>
#include <utility>

namespace lumatype {

using namespace pdf;

void TgtCustomPDFEngine::RenderClip(TgtClipItem& item)
{
    PdfPage& p = Doc().page;
    p.closeClips();
    if (item.ResetClip || item.Rects.empty())
        return;
    // With more than one rectangle the first is only the region's bounds; an even-odd clip
    // over it and the rectangles inside it would cut them out.
    const size_t first = item.Rects.size() > 1 ? 1 : 0;
    PdfContent& c = p.content;
    c.raw(" ").op("q").raw(" ");
    for (size_t i = first; i < item.Rects.size(); ++i) {
        const Rect& r = item.Rects[i];
        AppendPoint(c, r.left, r.top);
        c.op("m");
        for (const auto& [x, y] :
            { std::pair { r.right, r.top }, { r.right, r.bottom }, { r.left, r.bottom }, { r.left, r.top } }) {
            AppendPoint(c, x, y);
            c.op("l");
        }
        c.raw(" ");
    }
    c.raw(" ").op("W*").op("n").raw(" ");
    p.clipDepth = 1;
}

void TgtCustomPDFEngine::RenderEOF(TgtEOFItem&) { Doc().page.closeClips(); }

void TgtCustomPDFEngine::RenderPath(TgtPathItem& item)
{
    PdfPage& p = Doc().page;
    using enum TgtPathOperation;
    const char* fill = item.AlternateFill ? "f*" : "f";
    // Paints the collected path with the operators `setup` appends and the painting operators.
    auto finish = [&](const auto& setup, std::initializer_list<const char*> paint) {
        if (p.inPath && !p.pathData.empty()) {
            p.content.newline();
            setup(p.content);
            p.content.append(p.pathData);
            for (const char* op : paint)
                p.content.op(op);
            p.content.newline();
        }
        p.inPath = false;
        p.figureClosed = false;
        p.pathData.clear();
    };
    switch (item.Operation) {
    case poBeginPath:
        p.inPath = true;
        p.figureClosed = false;
        p.pathData.clear();
        break;
    case poEndPath:
        break;
    case poCloseFigure:
        if (p.inPath) {
            p.pathData.op("h").raw(" ");
            p.figureClosed = true;
        }
        break;
    case poAbortPath:
        p.inPath = false;
        p.pathData.clear();
        break;
    case poFillPath:
        finish([&](PdfContent& c) { c.color(item.Brush.color).op("rg"); }, { "h", fill });
        break;
    case poStrokeAndFillPath: {
        const bool closed = p.figureClosed;
        const char* op;
        if (item.Pen.isNull())
            op = closed ? fill : (item.AlternateFill ? "F*" : "F");
        else if (item.Brush.isNull())
            op = closed ? "s" : "S";
        else
            op = closed ? (item.AlternateFill ? "b*" : "b") : (item.AlternateFill ? "B*" : "B");
        finish(
            [&](PdfContent& c) {
                if (!item.Pen.isNull())
                    AppendPen(c, item.Pen);
                if (!item.Brush.isNull())
                    AppendBrush(c, item.Brush);
            },
            { op });
        break;
    }
    case poStrokePath:
        finish([&](PdfContent& c) { AppendPen(c, item.Pen); }, { p.figureClosed ? "s" : "S" });
        break;
    case poSelectClipPath: {
        if (!p.inPath)
            break;
        const bool copy = item.ClipMode == 5;  // RGN_COPY replaces the clip; others intersect
        PdfContent& c = p.content;
        if (p.clipDepth > 0 && copy) {
            c.newline().raw(" ").op("Q").op("q").raw(" ").newline();
        } else {
            c.newline().raw(" ").op("q").raw(" ").newline();
            ++p.clipDepth;
        }
        c.append(p.pathData).raw(" ").op("W*").op("n").raw(" ");
        p.inPath = false;
        p.pathData.clear();
        break;
    }
    }
}

}  // namespace lumatype
