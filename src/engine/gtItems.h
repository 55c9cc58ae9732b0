#pragma once
// The page items of the document engines: device-independent content collected per page and
// per band, handed to a writer's render operations when the document ends. Coordinates are
// internal pixels on the page (already offset by the drawing area); pens, brushes and fonts
// are owned copies. VisitItem hands an item to the overload for its class: the one dispatch of
// items that writers and listings share.
#include "engine/gtDocTypes.h"
#include "platform/DrawingTools.h"
#include "platform/Font.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace lumatype {

// The classes of items, for VisitItem.
enum class TgtItemClass : std::uint8_t {
    icOther,
    icText,
    icTextBox,
    icImage,
    icImageStream,
    icShape,
    icPolyShape,
    icPolyPolygon,
    icClip,
    icPath,
    icEOF,
    icPolyDraw,
    icParagraph,
    icTable
};

class TgtDocumentItem {
public:
    virtual ~TgtDocumentItem() = default;
    // The class VisitItem dispatches on; items of other classes (bands, pages) are icOther.
    virtual TgtItemClass Class() const { return TgtItemClass::icOther; }
};

// Items are shared so that an item spanning pages (a table) can sit on each of them.
using TgtItemPtr = std::shared_ptr<TgtDocumentItem>;
using TgtItemList = std::vector<TgtItemPtr>;

class TgtTextItem : public TgtDocumentItem {
public:
    TgtItemClass Class() const override { return TgtItemClass::icText; }
    double X = 0, Y = 0;                // for metafile text: the top-left of the text cell
    std::vector<std::u16string> Lines;  // one line for metafile text
    int Angle = 0;                      // degrees, counter-clockwise
    lumatype::Font Font;
    lumatype::Brush Brush;  // background; clear style when transparent
    TgtTextEffects TextEffects;
    bool HasClipRect = false;
    RectF ClipRect;
    std::uint8_t Alignment = 0;  // 0 left, 1 right, 2 centre
    bool FromMetafile = false;
    std::vector<double> CharAdvances;  // per character, for metafile text
    // Metafile text: the line's extent in Font as the interpreter measured it (pixels), so that a
    // writer drawing that same line in that same font need not measure it again.
    std::optional<Size> MeasuredExtent;
    // A right-to-left run of a line (a metafile text drawn with ETO_RTLREADING): its characters
    // are in reading order and are drawn from the right.
    bool RightToLeft = false;
};

class TgtTextBoxItem : public TgtTextItem {
public:
    TgtItemClass Class() const override { return TgtItemClass::icTextBox; }
    double Width = 0, Height = 0;
    TgtFrame Frame;
    std::uint8_t HorzAlignment = 0;  // 0 left, 1 right, 2 centre, 3 justified
    std::uint8_t VertAlignment = 0;  // 0 top, 1 centre, 2 bottom
    lumatype::Pen Pen;
};

class TgtImageItem : public TgtDocumentItem {
public:
    TgtItemClass Class() const override { return TgtItemClass::icImage; }
    double X = 0, Y = 0, Width = 0, Height = 0;
    int ImageIndex = -1;  // into the engine's ImageList
    TgtFrame Frame;
    lumatype::Pen Pen;
    lumatype::Brush Brush;
    TgtImageSettings ImageSettings;
    RectF Bounds;
};

// An image whose encoded bytes travel with the item.
class TgtImageStream : public TgtImageItem {
public:
    TgtItemClass Class() const override { return TgtItemClass::icImageStream; }
    std::string Data;
    int FormatCode = 0;  // as the writer expects them
    int DataLength = 0;
};

enum class TgtShapeKind : std::uint8_t {
    skLine = 0,
    skRectangle = 1,
    skRoundRect = 2,
    skEllipse = 3,
    skPolygon = 4,
    skPolyline = 5,
    skArc = 6,
    skChord = 7,
    skPie = 8,
    skPolyBezier = 9
};

class TgtShapeItem : public TgtDocumentItem {
public:
    TgtItemClass Class() const override { return TgtItemClass::icShape; }
    TgtShapeKind Kind = TgtShapeKind::skLine;
    // A rounded rectangle's third point holds the corner width and height; arc, chord and pie
    // hold the bounding rectangle's corners, then the start and end points.
    std::vector<PointF> Points;
    lumatype::Pen Pen;
    lumatype::Brush Brush;  // used by filled shapes
    int PointCount() const { return static_cast<int>(Points.size()); }
};

// Polylines or polygons drawn as one figure.
class TgtPolyShapeItem : public TgtDocumentItem {
public:
    TgtItemClass Class() const override { return TgtItemClass::icPolyShape; }
    std::vector<TgtShapeItem> Shapes;
    bool AlternateFill = false;  // false: winding
};

class TgtPolyPolygonItem : public TgtDocumentItem {
public:
    TgtItemClass Class() const override { return TgtItemClass::icPolyPolygon; }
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
    TgtItemClass Class() const override { return TgtItemClass::icClip; }
    lumatype::Pen Pen;
    lumatype::Brush Brush;
    bool ResetClip = false;   // true: remove clipping
    int Mode = 0;             // region-combination mode as recorded
    std::vector<Rect> Rects;  // Rects[0] is the region's bounding rectangle
    int RectCount() const { return static_cast<int>(Rects.size()); }
};

enum class TgtPathOperation : std::uint8_t {
    poBeginPath = 0,
    poEndPath = 1,
    poCloseFigure = 2,
    poAbortPath = 3,
    poFillPath = 4,
    poStrokeAndFillPath = 5,
    poStrokePath = 6,
    poSelectClipPath = 7
};

class TgtPathItem : public TgtDocumentItem {
public:
    TgtItemClass Class() const override { return TgtItemClass::icPath; }
    TgtPathOperation Operation = TgtPathOperation::poBeginPath;
    int ClipMode = 0;  // for poSelectClipPath
    bool AlternateFill = false;
    lumatype::Pen Pen;  // for fill, stroke-and-fill and stroke
    lumatype::Brush Brush;
};

class TgtEOFItem : public TgtDocumentItem {
public:
    TgtItemClass Class() const override { return TgtItemClass::icEOF; }
    int Value = 1;  // 1: end of an interpreted metafile
};

class TgtPolyDrawItem : public TgtDocumentItem {
public:
    TgtItemClass Class() const override { return TgtItemClass::icPolyDraw; }
    std::vector<PointF> Points;
    std::vector<std::uint8_t> Types;  // per point: move-to, line-to, Bézier-to, close-figure bit
    lumatype::Pen Pen;                // the pen it is drawn with
    int PointCount() const { return static_cast<int>(Points.size()); }
};

// A flowing paragraph of the direct drawing operations: its wrapped lines and their layout.
class TgtParagraphItem : public TgtDocumentItem {
public:
    TgtItemClass Class() const override { return TgtItemClass::icParagraph; }
    double X = 0, Y = 0;  // top-left
    double Width = 0;     // available to the lines
    // While open: the space left below Y in the drawing area; once closed: the lines' height.
    double Height = 0;
    lumatype::Font Font;
    lumatype::Brush Brush;
    std::vector<std::u16string> Lines;  // wrapped; a hard break ends its line with CR LF
    TgtTextFormatting TextFormatting;
    TgtTextEffects TextEffects;
};

// A column of a table: its width in pixels, the alignment of its cells, its title.
struct TgtColumn {
    double Width = 0;
    std::uint8_t Alignment = 0;  // 0 left, 1 right, 2 centre, 3 justified
    std::u16string Title;
};

// A table of the direct drawing operations. Its cells are text and image items whose X holds
// the column index and whose Y the row index. The same item sits on every page it spans.
class TgtTableItem : public TgtDocumentItem {
public:
    TgtItemClass Class() const override { return TgtItemClass::icTable; }
    double X = 0, Y = 0;  // top-left on its first page
    int CurrentRow = -1;  // the last row; -1 before the first
    int ColumnCount = 0;
    lumatype::Font Font;
    lumatype::Brush Brush;
    lumatype::Pen Pen;
    TgtTextEffects TextEffects;
    std::vector<int> RowHeights;  // pixels
    std::vector<TgtColumn> Columns;
    std::vector<TgtItemList> Rows;  // cell items per row
    TgtTableSettings TableSettings;
    double MaxWidth = 0;   // the drawing area's right edge minus X
    double MaxHeight = 0;  // the drawing area's bottom minus Y
};

// Several lambdas as one overloaded callable, for VisitItem.
template <class... F> struct TgtOverloaded : F... {
    using F::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang before 17, which builds the fuzzers).
template <class... F> TgtOverloaded(F...) -> TgtOverloaded<F...>;

namespace detail {

// `Item` is TgtDocumentItem or const TgtDocumentItem; the cast keeps its constness.
template <class Item, class F> decltype(auto) visitItem(Item& item, F&& f)
{
    auto as = [&]<class T>(T*) -> decltype(auto) {
        using Target = std::conditional_t<std::is_const_v<Item>, const T, T>;
        return f(static_cast<Target&>(item));
    };
    switch (item.Class()) {
    case TgtItemClass::icText:
        return as(static_cast<TgtTextItem*>(nullptr));
    case TgtItemClass::icTextBox:
        return as(static_cast<TgtTextBoxItem*>(nullptr));
    case TgtItemClass::icImage:
        return as(static_cast<TgtImageItem*>(nullptr));
    case TgtItemClass::icImageStream:
        return as(static_cast<TgtImageStream*>(nullptr));
    case TgtItemClass::icShape:
        return as(static_cast<TgtShapeItem*>(nullptr));
    case TgtItemClass::icPolyShape:
        return as(static_cast<TgtPolyShapeItem*>(nullptr));
    case TgtItemClass::icPolyPolygon:
        return as(static_cast<TgtPolyPolygonItem*>(nullptr));
    case TgtItemClass::icClip:
        return as(static_cast<TgtClipItem*>(nullptr));
    case TgtItemClass::icPath:
        return as(static_cast<TgtPathItem*>(nullptr));
    case TgtItemClass::icEOF:
        return as(static_cast<TgtEOFItem*>(nullptr));
    case TgtItemClass::icPolyDraw:
        return as(static_cast<TgtPolyDrawItem*>(nullptr));
    case TgtItemClass::icParagraph:
        return as(static_cast<TgtParagraphItem*>(nullptr));
    case TgtItemClass::icTable:
        return as(static_cast<TgtTableItem*>(nullptr));
    case TgtItemClass::icOther:
        break;
    }
    return f(item);
}

}  // namespace detail

// Calls `f` with the item as a reference to its class (above); an item of any other class goes
// as the base class. Overloads for base classes catch the classes derived from them that have
// no overload of their own.
template <class F> decltype(auto) VisitItem(TgtDocumentItem& item, F&& f)
{
    return detail::visitItem(item, std::forward<F>(f));
}
template <class F> decltype(auto) VisitItem(const TgtDocumentItem& item, F&& f)
{
    return detail::visitItem(item, std::forward<F>(f));
}

}  // namespace lumatype
