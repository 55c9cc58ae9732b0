#pragma once
// TgtCustomGraphicsEngine: the base of the raster writers. Each page's items are drawn again, in
// item order, onto a fresh page-sized metafile; when the page ends the metafile is played,
// stretched by ScaleX and ScaleY, onto a bitmap that the writer encodes, and one file is
// written per page (FileName + page number + "." + FileExtension).
#include "engine/gtBackgroundPicture.h"
#include "engine/gtCstDocEng.h"
#include "images/gtPageEncodeQueue.h"
#include "platform/Bitmap.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace lumatype {

namespace emf {
class EmfRecorder;
}

class TgtCustomGraphicsEngine : public TgtCustomDocumentEngine {
public:
    TgtCustomGraphicsEngine();
    ~TgtCustomGraphicsEngine() override;

    double ScaleX = 1.0;
    double ScaleY = 1.0;
    // Where the page images go when Preferences().OutputToUserStream is set (left open).
    std::ostream* UserStream = nullptr;

protected:
    void BeginDocumentOutput() override;
    void EndDocumentOutput() override;
    void BeginPage() override;
    // Plays the page picture onto the scaled bitmap and hands it to the encoders; the pages
    // encoded by then are written in page order.
    void EndPage() override;

    void RenderText(TgtTextItem& item) override;
    void RenderImage(TgtImageItem& item) override;
    void RenderLine(const lumatype::Pen& pen, double x1, double y1, double x2, double y2) override;
    void RenderRectangle(
        const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2) override;
    void RenderRoundRect(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2,
        double y2, double cornerWidth, double cornerHeight) override;
    void RenderEllipse(
        const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2) override;
    void RenderPolygon(const std::vector<PointF>& points, const lumatype::Brush& brush, const lumatype::Pen& pen,
        bool filled) override;
    void RenderArc(const lumatype::Pen& pen, double x1, double y1, double x2, double y2, double x3, double y3,
        double x4, double y4) override;
    void RenderPie(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2,
        double x3, double y3, double x4, double y4) override;
    void RenderChord(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2,
        double x3, double y3, double x4, double y4) override;
    void RenderPolyBezier(const std::vector<PointF>& points, const lumatype::Pen& pen) override;
    // Clipping, polygon sets and paths are not drawn on page images.
    void RenderPolyShape(TgtPolyShapeItem&, bool) override { }
    void RenderPolyPolygon(TgtPolyPolygonItem&) override { }
    // A page image depends only on its own items.
    bool CanRenderPagesEarly() const override { return true; }

    // The writer's encoding of a finished page image (Monochrome and pixel format applied), made
    // on the document's thread with copies of the settings; it runs on an encoding thread.
    virtual TgtPageEncoder PageEncoder() const = 0;

private:
    Canvas& PageCanvas();
    void DrawBackground(int width, int height);
    // Sets the pen and brush of a shape; after a shape with a brush the brush goes back to white.
    void ShapeTools(const lumatype::Pen& pen, const lumatype::Brush* brush);
    void WritePage(const TgtEncodedPage& page);
    void WriteEncodedPages(bool all);

    std::unique_ptr<emf::EmfRecorder> page_;
    std::unique_ptr<TgtPageEncodeQueue> encodes_;
};

// The raster writers' Monochrome and PixelFormat applied to a page bitmap (1-bit when
// monochrome; 4-bit pictures are kept in 8 bits, 15- and 16-bit ones in 24 bits).
void ApplyPixelFormat(Bitmap& bitmap, bool monochrome, TgtPixelFormat format);

}  // namespace lumatype
