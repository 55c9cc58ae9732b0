#pragma once
// TgtCustomGraphicsEngine: the base of the raster writers. Each page's items are drawn again, in
// item order, onto a fresh page-sized metafile; when the page ends the metafile is played,
// stretched by ScaleX and ScaleY, onto a bitmap that the writer encodes, and one file is
// written per page (FileName + page number + "." + FileExtension).
#include "engine/gtBackgroundPicture.h"
#include "engine/gtCstDocEng.h"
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

    // The page image of the page being rendered, as the writer will encode it (for tests and
    // writers; empty outside EndPage).
    const Bitmap& PageBitmap() const { return pageBitmap_; }

protected:
    void BeginDocumentOutput() override;
    void EndDocumentOutput() override;
    void BeginPage() override;
    // Plays the page picture onto the scaled bitmap, encodes it and writes the page's file.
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

    // The writer's encoding of the finished page image (Monochrome and pixel format applied).
    virtual std::string EncodePage(Bitmap& bitmap) = 0;

private:
    Canvas& PageCanvas();
    void DrawBackground(int width, int height);
    // Sets the pen and brush of a shape; after a shape with a brush the brush goes back to white.
    void ShapeTools(const lumatype::Pen& pen, const lumatype::Brush* brush);
    void WritePage(const std::string& bytes);

    std::unique_ptr<emf::EmfRecorder> page_;
    Bitmap pageBitmap_;
};

// The raster writers' Monochrome and PixelFormat applied to a page bitmap (1-bit when
// monochrome; 4-bit pictures are kept in 8 bits, 15- and 16-bit ones in 24 bits).
void ApplyPixelFormat(Bitmap& bitmap, bool monochrome, TgtPixelFormat format);

}  // namespace lumatype
