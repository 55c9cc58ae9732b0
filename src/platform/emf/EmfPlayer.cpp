// Playing a metafile: the record loop, coordinate mapping, state and object records.
#include "platform/emf/EmfPlayer.h"

#include "platform/CodePage.h"
#include "platform/Dib.h"
#include "platform/emf/EmfPlayback.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace lumatype::emf {

namespace {

// Pixels per inch of the reference device, from its size in pixels and millimetres (or
// micrometres); 0 when the header does not say.
double referencePpi(const EmrHeader& h)
{
    // Micrometres take precedence when present and positive. For example, 1920 px across 508 mm
    // gives 1920 × 25.4 / 508 = 96 ppi.
    double mm = h.hasMicrometers && h.micrometers.cx > 0 ? h.micrometers.cx / 1000.0 : h.millimeters.cx;
    return h.device.cx > 0 && mm > 0 ? h.device.cx * 25.4 / mm : 0;
}

}  // namespace

// A target of 192 ppi over a 96 ppi reference gives 2; a header without usable sizes gives 1
// canvas pixel per device unit.
double EmfPlayer::pixelScale(const EmrHeader& h, int ppi)
{
    double ref = referencePpi(h);
    return ref > 0 ? ppi / ref : 1.0;
}

// The skip count is reset first, so a reader that is not an EMF leaves it at zero. When the header
// gives no reference resolution, the canvas's own resolution stands in for the fixed map modes.
// Malformed records never reach the playback; they are counted together with the records that play
// rejects.
void EmfPlayer::play(Canvas& canvas, double scaleX, double scaleY, PointF origin)
{
    skipped_ = 0;
    if (!reader_.isEmf())
        return;
    double ref = referencePpi(reader_.header());
    detail::Playback playback(canvas, scaleX, scaleY, origin, ref > 0 ? ref : canvas.deviceResolution());
    for (const EmfRecord& r : reader_.records()) {
        if (r.malformed() || !playback.play(r))
            ++skipped_;
    }
}

namespace detail {

namespace {

// Only the low 24 bits are kept; the stored top byte is dropped.
Color color(std::uint32_t ref) { return ref & 0x00FFFFFF; }

// The miter limit is a number in the record; some producers store it as a float.
float miterLimit(std::uint32_t v) { return v < 0x10000 ? float(v) : std::bit_cast<float>(v); }

// Copies the LOGFONT fields one to one, converting the face name from UTF-16 to UTF-8 and the byte
// flags to bools.
Font fontFrom(const LogFontW& lf)
{
    Font f;
    f.name = Utf16ToUtf8(lf.faceName);
    f.height = lf.height;
    f.width = lf.width;
    f.weight = lf.weight;
    f.italic = lf.italic != 0;
    f.underline = lf.underline != 0;
    f.strikeOut = lf.strikeOut != 0;
    f.charset = lf.charSet;
    f.pitchAndFamily = lf.pitchAndFamily;
    f.escapement = lf.escapement;
    f.orientation = lf.orientation;
    return f;
}

// extent := extent · num / denom, as the canvas does it; false when the result is unusable.
bool scaleExtent(Size& ext, const EmrScaleExtent& s)
{
    // The product is taken in 64 bits before the division. A zero or out-of-int result leaves ext
    // untouched. For example, an extent of 1000 scaled by 3/2 becomes 1500.
    long long cx = (long long)ext.cx * s.xNum / s.xDenom, cy = (long long)ext.cy * s.yNum / s.yDenom;
    if (cx == 0 || cy == 0 || std::llabs(cx) > INT32_MAX || std::llabs(cy) > INT32_MAX)
        return false;
    ext = { int(cx), int(cy) };
    return true;
}

}  // namespace

std::vector<Point> toPoints(const PointArray& pts)
{
    std::vector<Point> v(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i)
        v[i] = pts[i];
    return v;
}

// direct_ requires a scale of exactly 1 in both directions and a zero origin. Any other value
// makes the constructor install the scaled default mapping before the first record is played.
Playback::Playback(Canvas& canvas, double scaleX, double scaleY, PointF origin, double referencePpi)
    : c_(canvas)
    , scaleX_(scaleX)
    , scaleY_(scaleY)
    , referencePpi_(referencePpi)
    , origin_(origin)
    , direct_(scaleX == 1.0 && scaleY == 1.0 && origin == PointF {})
{
    if (!direct_)
        applyMapping();
}

// visitRecord dispatches to the on overload for the record's view; the result reports whether the
// record was played.
bool Playback::play(const EmfRecord& r)
{
    bool played = false;
    visitRecord(r, [&](const EmfRecord& rec, const auto& v) { played = on(rec, v); });
    return played;
}

// SAVEDC also pushes the metafile mapping onto saved_, so RESTOREDC can bring back the matching
// one. The path records map straight to canvas calls, and any other bare record is reported as
// unplayed.
bool Playback::on(const EmfRecord& r, const EmrBare&)
{
    switch (r.type) {
    case EMR_SAVEDC:
        c_.saveDC();
        saved_.push_back(mapping_);
        return true;
    case EMR_BEGINPATH:
        c_.beginPath();
        return true;
    case EMR_ENDPATH:
        c_.endPath();
        return true;
    case EMR_CLOSEFIGURE:
        c_.closeFigure();
        return true;
    case EMR_ABORTPATH:
        c_.abortPath();
        return true;
    case EMR_FLATTENPATH:
        c_.flattenPath();
        return true;
    case EMR_WIDENPATH:
        c_.widenPath();
        return true;
    default:
        return false;
    }
}

bool Playback::on(const EmfRecord& r, const EmrValue& v)
{
    switch (r.type) {
    case EMR_SETTEXTCOLOR:
        c_.setTextColor(color(v.value));
        return true;
    case EMR_SETBKCOLOR:
        c_.setBkColor(color(v.value));
        return true;
    case EMR_SETBKMODE:
        c_.setBkMode(v.asSigned());
        return true;
    case EMR_SETTEXTALIGN:
        c_.setTextAlign(v.value);
        return true;
    case EMR_SETPOLYFILLMODE:
        c_.setPolyFillMode(v.asSigned());
        return true;
    case EMR_SETROP2:
        c_.setROP2(v.asSigned());
        return true;
    case EMR_SETSTRETCHBLTMODE:
        c_.setStretchBltMode(v.asSigned());
        return true;
    case EMR_SETMITERLIMIT:
        c_.setMiterLimit(miterLimit(v.value));
        return true;
    case EMR_SETARCDIRECTION:
        c_.setArcDirection(v.asSigned());
        return true;
    // A negative level counts back from the top of the saved stack, and a positive one names an
    // absolute level. For example, with three saved mappings, -1 gives target 3, which restores
    // saved_[2] and leaves two on the stack. A level out of range changes no mapping, but the
    // canvas still receives the call.
    case EMR_RESTOREDC: {
        int level = v.asSigned();
        int depth = int(saved_.size());
        int target = level < 0 ? depth + level + 1 : level;
        if (level != 0 && target >= 1 && target <= depth) {
            mapping_ = saved_[std::size_t(target - 1)];
            saved_.resize(std::size_t(target - 1));
        }
        c_.restoreDC(level);
        return true;
    }
    // In scaled mode the canvas never receives the metafile's map mode; it is folded into mapping_
    // instead. Returning to MM_TEXT also resets the origins and extents, while other modes keep
    // them.
    case EMR_SETMAPMODE:
        if (direct_) {
            c_.setMapMode(v.asSigned());
            return true;
        }
        mapping_.mode = v.asSigned();
        if (mapping_.mode == MM_TEXT)
            mapping_ = Mapping {};
        applyMapping();
        return true;
    case EMR_SELECTOBJECT:
        selectObject(v.value);
        return true;
    // Removes the entry from objects_, so a later select of that index does nothing until the
    // index is created again.
    case EMR_DELETEOBJECT:
        objects_.erase(v.value);
        return true;
    case EMR_SELECTCLIPPATH:
        c_.selectClipPath(v.asSigned());
        return true;
    default:
        return false;  // mapper flags, colour management, layout, palettes
    }
}

// The brush origin, current position and clip offset pass through in both modes; only the four
// window and viewport records depend on direct_.
bool Playback::on(const EmfRecord& r, const EmrPoint& v)
{
    const Point p = v.point;
    switch (r.type) {
    case EMR_SETBRUSHORGEX:
        c_.setBrushOrg(p.x, p.y);
        return true;
    case EMR_MOVETOEX:
        c_.moveTo(p.x, p.y);
        return true;
    case EMR_LINETO:
        c_.lineTo(p.x, p.y);
        return true;
    case EMR_OFFSETCLIPRGN:
        c_.offsetClipRgn(p.x, p.y);
        return true;  // the offset is in logical units
    default:
        break;
    }
    if (!direct_)
        return setScaledMapping(r.type, p);
    switch (r.type) {
    case EMR_SETWINDOWORGEX:
        c_.setWindowOrg(p.x, p.y);
        return true;
    case EMR_SETWINDOWEXTEX:
        c_.setWindowExt(p.x, p.y);
        return true;
    case EMR_SETVIEWPORTORGEX:
        c_.setViewportOrg(p.x, p.y);
        return true;
    case EMR_SETVIEWPORTEXTEX:
        c_.setViewportExt(p.x, p.y);
        return true;
    default:
        return false;
    }
}

// Updates one field of mapping_ and then reapplies the whole mapping, because the canvas holds the
// scaled combination and not the metafile's own values. A zero extent is dropped but still counts
// as played.
bool Playback::setScaledMapping(std::uint32_t type, const Point& p)
{
    Mapping& m = mapping_;
    switch (type) {
    case EMR_SETWINDOWORGEX:
        m.windowOrg = p;
        break;
    case EMR_SETVIEWPORTORGEX:
        m.viewportOrg = p;
        break;
    case EMR_SETWINDOWEXTEX:
    case EMR_SETVIEWPORTEXTEX:
        if (p.x == 0 || p.y == 0)
            return true;  // extents never become zero
        (type == EMR_SETWINDOWEXTEX ? m.windowExt : m.viewportExt) = { p.x, p.y };
        break;
    default:
        return false;
    }
    applyMapping();
    return true;
}

// In scaled mode the extent is scaled inside mapping_. An unusable result leaves it unchanged, yet
// the mapping is still reapplied and the record counts as played.
bool Playback::on(const EmfRecord& r, const EmrScaleExtent& s)
{
    const bool window = r.type == EMR_SCALEWINDOWEXTEX;
    if (direct_) {
        if (window)
            c_.scaleWindowExt(s.xNum, s.xDenom, s.yNum, s.yDenom);
        else
            c_.scaleViewportExt(s.xNum, s.xDenom, s.yNum, s.yDenom);
        return true;
    }
    scaleExtent(window ? mapping_.windowExt : mapping_.viewportExt, s);
    applyMapping();
    return true;
}

// World transforms reach the canvas unchanged in both modes.
bool Playback::on(const EmfRecord& r, const EmrTransform& t)
{
    if (r.type == EMR_MODIFYWORLDTRANSFORM)
        c_.modifyWorldTransform(t.xform, int(t.mode));
    else
        c_.setWorldTransform(t.xform);
    return true;
}

bool Playback::on(const EmfRecord&, const EmrComment& v)
{
    c_.comment(v.data);
    return true;
}

// Sets the canvas to the metafile's mapping followed by the scale and origin: an anisotropic
// (or isotropic) mapping whose extents are enlarged so that the scaled viewport stays exact.
void Playback::applyMapping()
{
    const Mapping& m = mapping_;
    double wx = 1, wy = 1, vx = 1, vy = 1;
    int mode = MM_ANISOTROPIC;
    double unit = 0;  // logical units per inch of the fixed map modes
    // MM_TEXT and unrecognised modes fall through to the defaults: anisotropic with every extent
    // 1, so the scale and origin alone place the drawing.
    switch (m.mode) {
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
        mode = m.mode;
        wx = m.windowExt.cx;
        wy = m.windowExt.cy;
        vx = m.viewportExt.cx;
        vy = m.viewportExt.cy;
        break;
    case MM_LOMETRIC:
        unit = 254;
        break;
    case MM_HIMETRIC:
        unit = 2540;
        break;
    case MM_LOENGLISH:
        unit = 100;
        break;
    case MM_HIENGLISH:
        unit = 1000;
        break;
    case MM_TWIPS:
        unit = 1440;
        break;
    default:
        break;
    }
    if (unit != 0) {
        // Fixed modes count y upwards, in units of the metafile's reference device.
        vx = referencePpi_ / unit;
        vy = -vx;
    }
    // k is the largest factor from 100000 down to 10 that keeps every extent below 1e9, which
    // gives the integer extents enough digits; if no factor fits, k stays 1. For example,
    // MM_HIMETRIC at 96 ppi and scale 2 gives vx = 96/2540 × 2 ≈ 0.0756. The biggest value is then
    // 1 × 100000, so the window extents become 100000 and the viewport extents 7559 and -7559.
    double k = 1;
    for (double f : { 100000.0, 10000.0, 1000.0, 100.0, 10.0 }) {
        double biggest
            = std::max({ std::fabs(wx), std::fabs(wy), std::fabs(vx * scaleX_), std::fabs(vy * scaleY_) }) * f;
        if (biggest < 1e9) {
            k = f;
            break;
        }
    }
    // An extent must not round to zero, so a value under one half becomes 1 or -1 according to its
    // sign.
    auto nonZero = [](double v) {
        long r = std::lround(v);
        return int(r != 0 ? r : (v < 0 ? -1 : 1));
    };
    // Sets the mode first and the window before the viewport; the viewport origin carries the
    // caller's scale and origin in canvas pixels.
    c_.setMapMode(mode);
    c_.setWindowOrg(m.windowOrg.x, m.windowOrg.y);
    c_.setWindowExt(nonZero(wx * k), nonZero(wy * k));
    c_.setViewportExt(nonZero(vx * scaleX_ * k), nonZero(vy * scaleY_ * k));
    c_.setViewportOrg(int(std::lround(m.viewportOrg.x * scaleX_ + origin_.x)),
        int(std::lround(m.viewportOrg.y * scaleY_ + origin_.y)));
}

// Maps a rectangle from metafile device units to canvas device pixels, using the same scale and
// origin as the viewport; in direct mode the two units already agree.
Rect Playback::toCanvasDevice(const Rect& r) const
{
    if (direct_)
        return r;
    auto x = [this](int v) { return int(std::lround(v * scaleX_ + origin_.x)); };
    auto y = [this](int v) { return int(std::lround(v * scaleY_ + origin_.y)); };
    return { x(r.left), y(r.top), x(r.right), y(r.bottom) };
}

// ---- objects ---------------------------------------------------------------------------------

bool Playback::on(const EmfRecord&, const EmrCreateFont& f)
{
    // A create record overwrites whatever object held that index before.
    objects_[f.ihFont] = fontFrom(f.font);
    return true;
}

bool Playback::on(const EmfRecord&, const EmrCreatePen& p)
{
    objects_[p.ihPen] = Pen { p.style, p.width, color(p.color) };
    return true;
}

bool Playback::on(const EmfRecord&, const EmrExtCreatePen& p)
{
    // The unsigned width is clamped to INT32_MAX before the conversion to int; the brush style,
    // style entries and bitmap of the extended pen are not used here.
    objects_[p.ihPen] = Pen { p.style, int(std::min<std::uint32_t>(p.width, INT32_MAX)), color(p.color) };
    return true;
}

bool Playback::on(const EmfRecord&, const EmrCreateBrush& b)
{
    objects_[b.ihBrush] = Brush { b.style, color(b.color), b.hatch, nullptr };
    return true;
}

// When the bitmap cannot be decoded, nothing is stored and the record counts as skipped. A mono
// brush becomes BS_PATTERN and any other DIB brush BS_DIBPATTERNPT; every copy of the brush shares
// the bitmap.
bool Playback::on(const EmfRecord& r, const EmrCreateDibBrush& b)
{
    BitmapResult bmp = ReadDib(b.dib.header, b.dib.bits, b.usage);
    if (!bmp)
        return false;
    std::uint32_t style = r.type == EMR_CREATEMONOBRUSH ? BS_PATTERN : BS_DIBPATTERNPT;
    objects_[b.ihBrush]
        = Brush { style, clWhite, HS_HORIZONTAL, std::make_shared<const Bitmap>(std::move(*bmp.bitmap)) };
    return true;
}

// A stock number is tried as a pen, then as a brush, then as one of the stock font numbers, which
// selects a default Font. Other stock numbers and missing table indexes are ignored. A table entry
// is selected according to the kind of object it holds.
void Playback::selectObject(std::uint32_t index)
{
    if (index & kStockObjectFlag) {
        int stock = int(index & ~kStockObjectFlag);
        Pen pen;
        Brush brush;
        if (StockPen(stock, pen))
            c_.selectPen(pen);
        else if (StockBrush(stock, brush))
            c_.selectBrush(brush);
        else if ((stock >= OEM_FIXED_FONT && stock <= DEVICE_DEFAULT_FONT) || stock == SYSTEM_FIXED_FONT
            || stock == DEFAULT_GUI_FONT)
            c_.selectFont(Font {});
        return;
    }
    auto it = objects_.find(index);
    if (it == objects_.end())
        return;
    if (auto* f = std::get_if<Font>(&it->second))
        c_.selectFont(*f);
    else if (auto* p = std::get_if<Pen>(&it->second))
        c_.selectPen(*p);
    else
        c_.selectBrush(std::get<Brush>(it->second));
}

// Yields a brush only for a stock brush number or for a table entry that holds a Brush; fonts,
// pens and missing indexes give nullopt.
std::optional<Brush> Playback::brushAt(std::uint32_t index) const
{
    if (index & kStockObjectFlag) {
        Brush stock;
        return StockBrush(int(index & ~kStockObjectFlag), stock) ? std::optional<Brush>(stock) : std::nullopt;
    }
    auto it = objects_.find(index);
    if (it == objects_.end() || !std::holds_alternative<Brush>(it->second))
        return std::nullopt;
    return std::get<Brush>(it->second);
}

}  // namespace detail

}  // namespace lumatype::emf
