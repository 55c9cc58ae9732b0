#pragma once
// TgtSVGEngine: the page-based writer of SVG files, one per page (FileName + page number +
// ".svg"), one element per item: text with its background box and links, shapes, and images
// as PNG or JPEG side files next to the page files (FileName_n_I.png, reused while an image
// is drawn the same way again).
#include "engine/gtCstPlnEng.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace lumatype {

class TgtOutputFile;

// One image written as a side file: its file name (without folder), its displayed size (the
// item's bounds), its image size (the item's width and height) and the settings it was written with.
struct TgtSVGImageSettings : TgtImageSettings {
    std::string FileName;
    double DispWidth = 0, DispHeight = 0;
    double ImageWidth = 0, ImageHeight = 0;
};

class TgtSVGEngine : public TgtCustomPlainsheetEngine {
public:
    TgtSVGEngine();
    ~TgtSVGEngine() override;

    // Where the pages go when Preferences().OutputToUserStream is set (left open).
    std::ostream* UserStream = nullptr;
    // The number the next side file gets; counts on across documents.
    int SideFileCounter() const { return sideFileCounter_; }

protected:
    void BeginDocumentOutput() override;
    void EndDocumentOutput() override;
    void BeginPage() override;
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
    void RenderShapeBitmap(const Bitmap& bitmap, double x, double y) override;
    bool IsImageFormatSupported(TgtOutputImageFormat format, std::string& message) override;
    bool CanRenderPagesEarly() const override { return true; }

private:
    struct Rotation {
        int angle = 0;
        double x = 0, y = 0;
    };

    void Write(std::string_view text);
    // Fill and stroke attributes (each preceded by a blank); null pointers: no brush, no pen.
    std::string Paint(const lumatype::Brush* brush, const lumatype::Pen* pen);
    std::string PatternFill(const lumatype::Brush& brush);
    // The pending rotation as a transform attribute (preceded by a blank), cleared.
    std::string TakeRotation();
    // "<name" + attributes + " />" and a line end.
    void Element(const char* name, const std::string& attributes);
    void ArcShape(const char* closing, const lumatype::Pen& pen, const lumatype::Brush* brush, double x1, double y1,
        double x2, double y2, double x3, double y3, double x4, double y4);
    std::string TextContent(const std::u16string& line);
    // Writes a side file next to the page files; its name without folder.
    std::string WriteSideFile(const std::string& suffix, const std::string& bytes);
    // A side file already written for the item's image, drawn the way the item draws it.
    const TgtSVGImageSettings* FindVariant(const TgtImageItem& item);

    TgtOutputFile* page_ = nullptr;
    std::string pageName_;
    // The page being written, which goes to its file (or the user's stream) in one piece.
    std::string pageText_;
    // The last font family written and its attribute value.
    std::string familyName_, familyAttribute_;
    std::vector<std::string> patterns_;
    std::string definitions_;
    std::map<int, std::vector<TgtSVGImageSettings>> variants_;
    Rotation rotation_;
    int sideFileCounter_ = 1;
};

}  // namespace lumatype
