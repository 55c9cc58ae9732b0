#pragma once
// The page items of the document engines: device-independent content collected per page and
// per band, handed to a writer's render operations when the document ends. Coordinates are
// internal pixels on the page (already offset by the drawing area); pens, brushes and fonts
// are owned copies.
#include "engine/gtDocTypes.h"
#include "platform/DrawingTools.h"
#include "platform/Font.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lumatype {

class TgtDocumentItem {
public:
    virtual ~TgtDocumentItem() = default;
};

// Items are shared so that an item spanning pages (a table) can sit on each of them.
using TgtItemPtr = std::shared_ptr<TgtDocumentItem>;
using TgtItemList = std::vector<TgtItemPtr>;

class TgtTextItem : public TgtDocumentItem {
public:
    double X = 0, Y = 0;               // for metafile text: the top-left of the text cell
    std::vector<std::u16string> Lines; // one line for metafile text
    int Angle = 0;                     // degrees, counter-clockwise
    lumatype::Font Font;
    lumatype::Brush Brush;             // background; clear style when transparent
    TgtTextEffects TextEffects;
    bool HasClipRect = false;
    RectF ClipRect;
    std::uint8_t Alignment = 0;        // 0 left, 1 right, 2 centre
    bool FromMetafile = false;
    std::vector<double> CharAdvances;  // per character, for metafile text
};

class TgtTextBoxItem : public TgtTextItem {
public:
    double Width = 0, Height = 0;
    TgtFrame Frame;
    std::uint8_t HorzAlignment = 0;    // 0 left, 1 right, 2 centre, 3 justified
    std::uint8_t VertAlignment = 0;    // 0 top, 1 centre, 2 bottom
    lumatype::Pen Pen;
};

class TgtImageItem : public TgtDocumentItem {
public:
    double X = 0, Y = 0, Width = 0, Height = 0;
    int ImageIndex = -1;               // into the engine's ImageList
    TgtFrame Frame;
    lumatype::Pen Pen;
    lumatype::Brush Brush;
    TgtImageSettings ImageSettings;
    RectF Bounds;
};

// An image whose encoded bytes travel with the item.
class TgtImageStream : public TgtImageItem {
public:
    std::string Data;
    int FormatCode = 0;                // as the writer expects them
    int DataLength = 0;
};

enum class TgtShapeKind : std::uint8_t {
    skLine = 0, skRectangle = 1, skRoundRect = 2, skEllipse = 3, skPolygon = 4, skPolyline = 5,
    skArc = 6, skChord = 7, skPie = 8, skPolyBezier = 9
};

class TgtShapeItem : public TgtDocumentItem {
public:
    TgtShapeKind Kind = TgtShapeKind::skLine;
    // A rounded rectangle's third point holds the corner width and height; arc, chord and pie
    // hold the bounding rectangle's corners, then the start and end points.
    std::vector<PointF> Points;
    lumatype::Pen Pen;
    lumatype::Brush Brush;             // used by filled shapes
    int PointCount() const { return static_cast<int>(Points.size()); }
};

// Polylines or polygons drawn as one figure.
class TgtPolyShapeItem : public TgtDocumentItem {
public:
    std::vector<TgtShapeItem> Shapes;
    bool AlternateFill = false;        // false: winding
};

class TgtPolyPolygonItem : public TgtDocumentItem {
public:
    lumatype::Pen Pen;
    lumatype::Brush Brush;
    bool AlternateFill = false;
    // Counts[0] is the total number of points, Counts[1..PolygonCount] those of each polygon.
    std::vector<int> Counts;
    std::vector<PointF> Points;
    int PolygonCount() const { return Counts.empty() ? 0 : static_cast<int>(Counts.size()) - 1; }
};

class TgtClipItem : public TgtDocumentItem {
public:
    lumatype::Pen Pen;
    lumatype::Brush Brush;
    bool ResetClip = false;            // true: remove clipping
    int Mode = 0;                      // region-combination mode as recorded
    std::vector<Rect> Rects;           // Rects[0] is the region's bounding rectangle
    int RectCount() const { return static_cast<int>(Rects.size()); }
};

enum class TgtPathOperation : std::uint8_t {
    poBeginPath = 0, poEndPath = 1, poCloseFigure = 2, poAbortPath = 3, poFillPath = 4,
    poStrokeAndFillPath = 5, poStrokePath = 6, poSelectClipPath = 7
};

class TgtPathItem : public TgtDocumentItem {
public:
    TgtPathOperation Operation = TgtPathOperation::poBeginPath;
    int ClipMode = 0;                  // for poSelectClipPath
    bool AlternateFill = false;
    lumatype::Pen Pen;                 // for fill, stroke-and-fill and stroke
    lumatype::Brush Brush;
};

class TgtEOFItem : public TgtDocumentItem {
public:
    int Value = 1;                     // 1: end of an interpreted metafile
};

class TgtPolyDrawItem : public TgtDocumentItem {
public:
    std::vector<PointF> Points;
    std::vector<std::uint8_t> Types;   // per point: move-to, line-to, Bézier-to, close-figure bit
    int PointCount() const { return static_cast<int>(Points.size()); }
};

// Flowing paragraphs and paginated tables of the direct drawing operations.
class TgtParagraphItem : public TgtDocumentItem {};
class TgtTableItem : public TgtDocumentItem {};

} // namespace lumatype
