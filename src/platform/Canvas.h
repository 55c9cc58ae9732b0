#pragma once
// A device context to draw on: the narrow GDI-like interface that the rich-text layout, the
// engines and the metafile player draw through. Numbers and meanings are GDI's, so that every
// enhanced-metafile record maps onto one call and back.
//
// The public calls are not virtual: they keep the state every backend shares (selected
// objects, colours and modes, coordinate mapping, current position, saved states, the path
// bracket) and then call the protected do…() hook of the same name. A backend overrides the
// hooks it supports and reads `state()` when it draws; a hook it does not override does nothing.
#include "Bitmap.h"
#include "DrawingTools.h"
#include "Font.h"
#include "Geometry.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace lumatype {

enum BackgroundMode : int { TRANSPARENT = 1, OPAQUE = 2 };

enum TextAlignFlags : std::uint32_t {
    TA_NOUPDATECP = 0,
    TA_UPDATECP = 1,
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
    TA_RTLREADING = 256,
    TA_HORZ_MASK = 6,
    TA_VERT_MASK = 24,
};

enum ExtTextOutOptions : std::uint32_t {
    ETO_OPAQUE = 0x0002,
    ETO_CLIPPED = 0x0004,
    ETO_GLYPH_INDEX = 0x0010,
    ETO_RTLREADING = 0x0080,
    ETO_PDY = 0x2000,
};

enum MapMode : int {
    MM_TEXT = 1,
    MM_LOMETRIC = 2,
    MM_HIMETRIC = 3,
    MM_LOENGLISH = 4,
    MM_HIENGLISH = 5,
    MM_TWIPS = 6,
    MM_ISOTROPIC = 7,
    MM_ANISOTROPIC = 8,
};

enum PolyFillMode : int { ALTERNATE = 1, WINDING = 2 };

enum Rop2 : int {
    R2_BLACK = 1,
    R2_NOTMERGEPEN = 2,
    R2_MASKNOTPEN = 3,
    R2_NOTCOPYPEN = 4,
    R2_MASKPENNOT = 5,
    R2_NOT = 6,
    R2_XORPEN = 7,
    R2_NOTMASKPEN = 8,
    R2_MASKPEN = 9,
    R2_NOTXORPEN = 10,
    R2_NOP = 11,
    R2_MERGENOTPEN = 12,
    R2_COPYPEN = 13,
    R2_MERGEPENNOT = 14,
    R2_MERGEPEN = 15,
    R2_WHITE = 16,
};

enum StretchMode : int { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };

enum ArcDirection : int { AD_COUNTERCLOCKWISE = 1, AD_CLOCKWISE = 2 };

enum WorldTransformMode : int { MWT_IDENTITY = 1, MWT_LEFTMULTIPLY = 2, MWT_RIGHTMULTIPLY = 3, MWT_SET = 4 };

enum RegionMode : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

// Everything a device context remembers between calls (what SaveDC saves).
struct DeviceContextState {
    Font font;
    Pen pen { PS_SOLID, 0, clBlack };
    Brush brush = Brush::solid(clWhite);
    Color textColor = clBlack;
    Color backgroundColor = clWhite;
    int backgroundMode = OPAQUE;
    std::uint32_t textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int polyFillMode = ALTERNATE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    float miterLimit = 10.0f;
    int arcDirection = AD_COUNTERCLOCKWISE;
    Point brushOrigin;
    int mapMode = MM_TEXT;
    Point windowOrg;
    Size windowExt { 1, 1 };
    Point viewportOrg;
    Size viewportExt { 1, 1 };
    XForm worldTransform;
    Point currentPosition;
    friend bool operator==(const DeviceContextState&, const DeviceContextState&) = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    const DeviceContextState& state() const { return state_; }

    // --- objects and attributes -------------------------------------------------------
    void selectFont(const Font& font);
    void selectPen(const Pen& pen);
    void selectBrush(const Brush& brush);
    void setTextColor(Color c);
    void setBkColor(Color c);
    void setBkMode(int mode);                // TRANSPARENT or OPAQUE
    void setTextAlign(std::uint32_t flags);  // TA_* flags
    void setPolyFillMode(int mode);
    void setROP2(int mode);
    void setStretchBltMode(int mode);
    void setMiterLimit(float limit);
    void setArcDirection(int direction);
    void setBrushOrg(int x, int y);

    // --- coordinates ------------------------------------------------------------------
    void setMapMode(int mode);
    void setWindowOrg(int x, int y);
    void setWindowExt(int cx, int cy);
    void setViewportOrg(int x, int y);
    void setViewportExt(int cx, int cy);
    void scaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    void scaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    void setWorldTransform(const XForm& xf);
    void modifyWorldTransform(const XForm& xf, int mode);  // MWT_*

    // Logical → device mapping of the current window/viewport and map mode (without the
    // world transform); the fixed map modes use `deviceResolution()`, y upwards.
    XForm pageTransform() const;
    // World transform followed by the page transform: logical → device pixels.
    XForm deviceTransform() const { return state_.worldTransform * pageTransform(); }
    PointF toDevice(double x, double y) const { return deviceTransform().apply(x, y); }
    // Logical pixels per inch of the device (for the fixed map modes); screenPPI() unless a
    // backend says otherwise.
    int deviceResolution() const { return doDeviceResolution(); }

    // --- saved states -----------------------------------------------------------------
    // Pushes the state; returns the new depth (1 for the first save).
    int saveDC();
    // A positive level restores the state saved at that depth, a negative one counts back
    // from the top (-1: the last save). Returns false (and changes nothing) when no such state.
    bool restoreDC(int level);
    int saveDepth() const { return int(saved_.size()); }

    // --- clipping (rectangles in logical units unless said) -------------------------------
    void intersectClipRect(const Rect& r);
    void excludeClipRect(const Rect& r);
    void offsetClipRgn(int dx, int dy);
    // Combines the clip with a region of device-unit rectangles (RGN_*); an empty list with
    // RGN_COPY removes the clip.
    void extSelectClipRgn(std::span<const Rect> deviceRects, int mode);
    void selectClipPath(int mode);

    // --- lines and shapes (pen outlines, brush fills) -----------------------------------
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void polyline(std::span<const Point> points);
    void polylineTo(std::span<const Point> points);
    void polygon(std::span<const Point> points);
    // `counts` gives the number of points of each polygon, in order.
    void polyPolygon(std::span<const Point> points, std::span<const int> counts);
    void polyPolyline(std::span<const Point> points, std::span<const int> counts);
    // 1 + 3n points: start, then (control, control, end) per segment.
    void polyBezier(std::span<const Point> points);
    // 3n points continuing from the current position.
    void polyBezierTo(std::span<const Point> points);
    void rectangle(const Rect& r);
    void roundRect(const Rect& r, int cornerWidth, int cornerHeight);
    void ellipse(const Rect& r);
    // Elliptic arcs of the ellipse inscribed in `box`, from the ray towards `start` to the ray
    // towards `end`, in the current arc direction.
    void arc(const Rect& box, Point start, Point end);
    void arcTo(const Rect& box, Point start, Point end);
    void chord(const Rect& box, Point start, Point end);
    void pie(const Rect& box, Point start, Point end);
    // Fills with `brush` without changing the selection; no outline.
    void fillRect(const Rect& r, const Brush& brush);
    void setPixel(int x, int y, Color c);

    // --- paths ------------------------------------------------------------------------
    void beginPath();
    void endPath();
    void closeFigure();
    void abortPath();
    void fillPath();
    void strokePath();
    void strokeAndFillPath();
    void flattenPath();
    void widenPath();
    // True between beginPath and endPath/abortPath: shapes then add to the path, not the page.
    bool inPath() const { return inPath_; }

    // --- text -------------------------------------------------------------------------
    // Text at the reference point (x, y) per the text alignment, in the selected font and the
    // text colour; the background (OPAQUE mode) in the background colour. `rect` (optional)
    // is filled with the background colour under ETO_OPAQUE and clips under ETO_CLIPPED.
    // `dx` (optional, one entry per character) gives each character's advance in logical
    // units. With TA_UPDATECP the text starts at the current position (a backend reads
    // state().currentPosition during its hook), which then moves by the text's advance.
    void extTextOut(
        int x, int y, std::uint32_t options, const Rect* rect, std::u16string_view text, std::span<const int> dx = {});
    void textOut(int x, int y, std::u16string_view text) { extTextOut(x, y, 0, nullptr, text); }

    // --- bitmaps ----------------------------------------------------------------------
    // Fills `dest` with the selected brush combined by raster operation `rop`.
    void patBlt(const Rect& dest, std::uint32_t rop = PATCOPY);
    // Stretches the part `src` of `bitmap` over `dest` (logical units), combined by `rop`.
    void stretchBlt(const Rect& dest, const Bitmap& bitmap, const Rect& src, std::uint32_t rop = SRCCOPY);
    void drawBitmap(int x, int y, const Bitmap& bitmap, std::uint32_t rop = SRCCOPY);

    // A private comment (kept in metafiles, ignored by other devices).
    void comment(std::span<const std::uint8_t> data);

protected:
    // Hooks, called after the shared state is updated (the value given is also in state()).
    virtual void doSelectFont(const Font&) { }
    virtual void doSelectPen(const Pen&) { }
    virtual void doSelectBrush(const Brush&) { }
    virtual void doSetTextColor(Color) { }
    virtual void doSetBkColor(Color) { }
    virtual void doSetBkMode(int) { }
    virtual void doSetTextAlign(std::uint32_t) { }
    virtual void doSetPolyFillMode(int) { }
    virtual void doSetROP2(int) { }
    virtual void doSetStretchBltMode(int) { }
    virtual void doSetMiterLimit(float) { }
    virtual void doSetArcDirection(int) { }
    virtual void doSetBrushOrg(Point) { }
    virtual void doSetMapMode(int) { }
    virtual void doSetWindowOrg(Point) { }
    virtual void doSetWindowExt(Size) { }
    virtual void doSetViewportOrg(Point) { }
    virtual void doSetViewportExt(Size) { }
    virtual void doScaleWindowExt(int, int, int, int) { }
    virtual void doScaleViewportExt(int, int, int, int) { }
    virtual void doSetWorldTransform(const XForm&) { }
    virtual void doModifyWorldTransform(const XForm&, int) { }
    virtual int doDeviceResolution() const;
    virtual void doSaveDC() { }
    // `level` as given to restoreDC; `statesPopped` how many saved states were dropped.
    virtual void doRestoreDC(int level, int statesPopped) { }
    virtual void doIntersectClipRect(const Rect&) { }
    virtual void doExcludeClipRect(const Rect&) { }
    virtual void doOffsetClipRgn(int, int) { }
    virtual void doExtSelectClipRgn(std::span<const Rect>, int) { }
    virtual void doSelectClipPath(int) { }
    // Called before the current position moves; state().currentPosition is the old one.
    virtual void doMoveTo(Point) { }
    virtual void doLineTo(Point) { }
    virtual void doPolyline(std::span<const Point>) { }
    virtual void doPolylineTo(std::span<const Point>) { }
    virtual void doPolygon(std::span<const Point>) { }
    virtual void doPolyPolygon(std::span<const Point>, std::span<const int>) { }
    virtual void doPolyPolyline(std::span<const Point>, std::span<const int>) { }
    virtual void doPolyBezier(std::span<const Point>) { }
    virtual void doPolyBezierTo(std::span<const Point>) { }
    virtual void doRectangle(const Rect&) { }
    virtual void doRoundRect(const Rect&, Size) { }
    virtual void doEllipse(const Rect&) { }
    virtual void doArc(const Rect&, Point, Point) { }
    virtual void doArcTo(const Rect&, Point, Point) { }
    virtual void doChord(const Rect&, Point, Point) { }
    virtual void doPie(const Rect&, Point, Point) { }
    virtual void doFillRect(const Rect&, const Brush&) { }
    virtual void doSetPixel(Point, Color) { }
    virtual void doBeginPath() { }
    virtual void doEndPath() { }
    virtual void doCloseFigure() { }
    virtual void doAbortPath() { }
    virtual void doFillPath() { }
    virtual void doStrokePath() { }
    virtual void doStrokeAndFillPath() { }
    virtual void doFlattenPath() { }
    virtual void doWidenPath() { }
    virtual void doExtTextOut(Point, std::uint32_t, const Rect*, std::u16string_view, std::span<const int>) { }
    virtual void doPatBlt(const Rect&, std::uint32_t) { }
    virtual void doStretchBlt(const Rect&, const Bitmap&, const Rect&, std::uint32_t) { }
    virtual void doComment(std::span<const std::uint8_t>) { }

    // The text's advance in logical units: the sum of `dx` when given, else measured.
    int textAdvance(std::u16string_view text, std::span<const int> dx) const;

private:
    void setCurrentPosition(Point p) { state_.currentPosition = p; }

    DeviceContextState state_;
    std::vector<DeviceContextState> saved_;
    bool inPath_ = false;
};

}  // namespace lumatype
