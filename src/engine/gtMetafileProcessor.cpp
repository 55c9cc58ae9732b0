// The metafile interpreter: enumeration, point transformation and the state records.
#include "engine/gtMetafileProcessor.h"

#include "engine/gtCstDocEng.h"
#include "engine/gtEmfNames.h"
#include "platform/Bitmap.h"

#include "platform/Canvas.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace lumatype {

using namespace emf::records;

// Builds the flags from bit groups of the record value: the vertical part from 24 and 8 (top when
// neither is set), the horizontal part from 6 and 2 (left when neither is set), and bit 1 swaps
// no-update for update. For example, 7 gives top (7 & 24 is 0), centre (7 & 6 is 6) and update, so
// the result is taUpdate | taCentre | taTop = 50.
int TextAlignFlagsFor(std::uint32_t a)
{
    int flags = taNoUpdate | taLeft | taTop;
    // The full 24 pair is tested before the lone 8 bit because a value with both bits set would
    // otherwise read as bottom.
    if ((a & 24) == 24)
        flags = taNoUpdate | taLeft | taBaseline;
    else if (a & 8)
        flags = taNoUpdate | taLeft | taBottom;
    // The 6 pair comes before the lone 2 bit for the same reason. Each branch clears taLeft so
    // that only one horizontal flag is set.
    if ((a & 6) == 6)
        flags = (flags & ~taLeft) | taCentre;
    else if (a & 2)
        flags = (flags & ~taLeft) | taRight;
    if (a & 1)
        flags = (flags & ~taNoUpdate) | taUpdate;
    return flags;
}

TgtMetafileTarget TgtMetafileTarget::Of(TgtCustomDocumentEngine& engine)
{
    // Each kind of output is enabled only when the engine's capability bit and its render setting
    // both allow it.
    const std::uint32_t caps = engine.EngineCapabilities();
    TgtItemList& items = engine.CurrentItems();
    return TgtMetafileTarget { .Items = items,
        .TextItems = engine.KeepsTextSeparate() ? engine.CurrentTextItems() : items,
        .Images = engine.ImageList(),
        .PPI = engine.PPI(),
        .InputXRes = engine.InputXRes,
        .InputYRes = engine.InputYRes,
        .Text = (caps & ecText) && engine.ItemsToRender.irText,
        .Pictures = (caps & ecImage) && engine.ItemsToRender.irImage,
        .Shapes = (caps & ecShape) && engine.ItemsToRender.irShape,
        .ImageSettings = engine.ImageSettings,
        .TextItemPool = &engine.TextItemPool() };
}

TgtMetafileProcessor::TgtMetafileProcessor(TgtCustomDocumentEngine& engine)
    : TgtMetafileProcessor(TgtMetafileTarget::Of(engine))
{
}

TgtMetafileProcessor::TgtMetafileProcessor(const TgtMetafileTarget& target)
    : target_(target)
    , ppi_(target.PPI)
{
    textEnabled_ = target.Text;
    imagesEnabled_ = target.Pictures;
    shapesEnabled_ = target.Shapes;
    // Both pointers refer to the lists held in target_, the processor's own member.
    general_ = &target_.Items;
    textTarget_ = &target_.TextItems;
    // ppi_ is set in the initialiser list before this call, so the resolution factors are computed
    // from the target's PPI.
    SetApplyInputResolution(true);
    // This pen and brush stay in use until a record selects others.
    pen_ = Pen { PS_SOLID, 1, clBlack };
    brush_ = Brush::solid(clWhite);
}

TgtMetafileProcessor::~TgtMetafileProcessor() = default;

void TgtMetafileProcessor::SetApplyInputResolution(bool on)
{
    // The factor is PPI divided by the input resolution. For example, PPI 300 with input 96 gives
    // 3.125. When scaling is off, or the resolution is zero or less, the factor is 1.
    xResFactor_ = on && target_.InputXRes > 0 ? double(ppi_) / target_.InputXRes : 1.0;
    yResFactor_ = on && target_.InputYRes > 0 ? double(ppi_) / target_.InputYRes : 1.0;
}

void TgtMetafileProcessor::Process(std::span<const std::uint8_t> emf, double x, double y)
{
    // The offsets are kept in members because transform and the clip-region handler add them
    // later.
    xOff_ = x;
    yOff_ = y;
    // One pass: each record is interpreted as it is read, and none is kept.
    emf::EmfRecordStream records(Bytes(emf.data(), emf.size()));
    // Data that is not an enhanced metafile returns here, and the target lists are left untouched.
    if (!records.isEmf())
        return;
    const EmrHeader& h = records.header();
    mfWidth_ = h.bounds.width();
    mfHeight_ = h.bounds.height();
    while (const EmfRecord* r = records.next()) {
        // Malformed records are skipped and not counted.
        if (r->malformed())
            continue;
        ++recordCount_;
        // Each well-formed record is passed, with its typed view, to the on overload that matches
        // that view.
        emf::visitRecord(*r, [this](const EmfRecord& rec, const auto& v) { on(rec, v); });
    }
}

bool TgtMetafileProcessor::scaledMapping() const { return mapMode_ == MM_ISOTROPIC || mapMode_ == MM_ANISOTROPIC; }

PointF TgtMetafileProcessor::transform(double x, double y, bool withOffset) const
{
    // Coordinates go through the world transform first, then the window origin is subtracted. The
    // window/viewport scale applies only in scaled map modes, followed by the resolution factor.
    // The viewport origin is added unscaled. For example, with x 150, window origin 100, scale 2,
    // factor 3.125 and xOff_ 10, the result is 50 * 2 * 3.125 + 10 = 322.5.
    PointF w = xform_.apply(x, y);
    const bool scaled = scaledMapping();
    const double sx = scaled ? scaleX_ : 1.0;
    const double sy = scaled ? scaleY_ : 1.0;
    PointF p { (w.x - winOrg_.x) * sx * xResFactor_ + vpOrg_.x, (w.y - winOrg_.y) * sy * yResFactor_ + vpOrg_.y };
    if (withOffset) {
        p.x += xOff_;
        p.y += yOff_;
    }
    return p;
}

RectF TgtMetafileProcessor::transformRect(const RectL& r, bool withOffset) const
{
    // Only two corners are transformed, so a flipping transform can give left > right. Callers
    // that need ordered edges sort them.
    PointF a = transform(r.left, r.top, withOffset);
    PointF b = transform(r.right, r.bottom, withOffset);
    return { a.x, a.y, b.x, b.y };
}

void TgtMetafileProcessor::recomputeScales()
{
    // A zero window extent leaves the scale at 1, which avoids a division by zero. For example,
    // viewport 1000 over window 500 gives 2.
    scaleX_ = winExt_.cx != 0 ? double(vpExt_.cx) / winExt_.cx : 1.0;
    scaleY_ = winExt_.cy != 0 ? double(vpExt_.cy) / winExt_.cy : 1.0;
}

int TgtMetafileProcessor::penWidth(double w) const
{
    // In scaled modes the width is converted by the window/viewport ratio, with the viewport
    // measured before the resolution factor. For example, factor 2, vpExt 2000 and winExt 500 give
    // vp 1000 and a ratio of 0.5, so a width of 4 becomes 4 / 0.5 * 2 = 16.
    if (scaledMapping()) {
        const double c = xResFactor_;
        const double vp = std::nearbyint(vpExt_.cx / c);
        if (vp != 0 && winExt_.cx != 0)
            w = std::nearbyint(w / (winExt_.cx / vp) * c);
    }
    // The world transform's x scale applies in every map mode.
    w *= xform_.eM11;
    // A width that is not finite, or larger than a million, falls back to 1.
    if (!std::isfinite(w) || std::fabs(w) > 1e6)
        w = 1;
    return static_cast<int>(std::nearbyint(w));
}

void TgtMetafileProcessor::addGeneral(TgtItemPtr item) { general_->push_back(std::move(item)); }

void TgtMetafileProcessor::addClipReset()
{
    // The pending intersect rectangle is dropped along with every other clip.
    hasPendingClip_ = false;
    pendingClip_ = {};
    auto clip = std::make_shared<TgtClipItem>();
    clip->Pen = pen_;
    clip->Brush = brush_;
    clip->ResetClip = true;
    addGeneral(clip);
}

void TgtMetafileProcessor::addPath(TgtPathOperation op, int mode)
{
    auto path = std::make_shared<TgtPathItem>();
    path->Operation = op;
    path->ClipMode = mode;
    // Only fill and stroke operations carry pen, brush and fill rule. Path construction items take
    // the defaults.
    if (op == TgtPathOperation::poFillPath || op == TgtPathOperation::poStrokeAndFillPath
        || op == TgtPathOperation::poStrokePath) {
        path->AlternateFill = polyFillMode_ == ALTERNATE;
        path->Pen = pen_;
        path->Brush = brush_;
    }
    addGeneral(path);
}

void TgtMetafileProcessor::on(const EmfRecord& r, const emf::EmrBare&)
{
    switch (r.type) {
    case EMR_SAVEDC: {
        // Saves are keyed 0, 1, 2 … from the bottom. restoreState depends on the count being the
        // next free key.
        const int depth = static_cast<int>(saved_.size());
        // Colours, text alignment, fill mode, current position and the pending clip are not part
        // of the saved state.
        saved_[depth] = MetaState { font_, brush_, pen_, bkMode_, mapMode_, xform_, winOrg_, vpOrg_, winExt_, vpExt_ };
        return;
    }
    case EMR_BEGINPATH:
        addPath(TgtPathOperation::poBeginPath);
        return;
    case EMR_ENDPATH:
        addPath(TgtPathOperation::poEndPath);
        return;
    case EMR_CLOSEFIGURE:
        addPath(TgtPathOperation::poCloseFigure);
        return;
    case EMR_ABORTPATH:
        addPath(TgtPathOperation::poAbortPath);
        return;
    default:
        return;
    }
}

void TgtMetafileProcessor::on(const EmfRecord&, const emf::EmrEof&) { addGeneral(std::make_shared<TgtEOFItem>()); }

void TgtMetafileProcessor::on(const EmfRecord& r, const emf::EmrValue& v)
{
    switch (r.type) {
    case EMR_SETMAPMODE:
        mapMode_ = v.asSigned();
        // Switching to MM_TEXT resets origins, extents and scales. Other unscaled modes keep them.
        if (mapMode_ == MM_TEXT) {
            winOrg_ = vpOrg_ = Point {};
            winExt_ = vpExt_ = Size { 1, 1 };
            scaleX_ = scaleY_ = 1.0;
        } else if (scaledMapping())
            recomputeScales();
        return;
    case EMR_SETBKMODE:
        bkMode_ = v.asSigned();
        return;
    case EMR_SETBKCOLOR:
        // Only the low 24 bits are kept, so the top byte is dropped.
        bkColor_ = v.value & 0xFFFFFF;
        return;
    case EMR_SETTEXTCOLOR:
        textColor_ = v.value & 0xFFFFFF;
        return;
    case EMR_SETPOLYFILLMODE:
        polyFillMode_ = v.asSigned();
        return;
    case EMR_SETROP2:
        rop2_ = v.asSigned();
        return;
    case EMR_SETSTRETCHBLTMODE:
        stretchMode_ = v.asSigned();
        return;
    case EMR_SETICMMODE:
        icmMode_ = v.asSigned();
        return;
    case EMR_SETMITERLIMIT: {
        // Recorded as a float by some producers and an integer by others.
        float f;
        // The record's bits are read as a float. If that float is finite and between 1 and 1e6 it
        // is used. Otherwise the integer is used. The integer 10 reads as a tiny float below 1, so
        // it gives 10.0.
        std::memcpy(&f, &v.value, sizeof f);
        miterLimit_ = (std::isfinite(f) && f >= 1 && f < 1e6) ? f : double(v.value);
        return;
    }
    case EMR_SETTEXTALIGN:
        textAlign_ = TextAlignFlagsFor(v.value);
        return;
    case EMR_RESTOREDC:
        restoreState(v.asSigned());
        // The clip reset is emitted even when no saved state matches, because a saved state holds
        // no clip.
        addClipReset();
        return;
    case EMR_SELECTCLIPPATH:
        addPath(TgtPathOperation::poSelectClipPath, v.asSigned());
        return;
    default:
        // Value records not listed above go to useObject, which ignores every type except select,
        // select-palette and delete.
        useObject(r.type, v.value);
        return;  // SELECTOBJECT, SELECTPALETTE, DELETEOBJECT
    }
}

void TgtMetafileProcessor::restoreState(int n)
{
    if (n == 0)
        return;
    const int depth = static_cast<int>(saved_.size());
    // A negative level counts back from the top; a positive one names a depth (1: the first save).
    const long key = n < 0 ? long(depth) + n : long(n) - 1;
    auto it = saved_.find(static_cast<int>(key));
    // Levels that count back past the bottom, or name an absent depth, change nothing.
    if (key < 0 || it == saved_.end())
        return;
    const MetaState& s = it->second;
    font_ = s.font;
    brush_ = s.brush;
    pen_ = s.pen;
    bkMode_ = s.bkMode;
    mapMode_ = s.mapMode;
    xform_ = s.xform;
    winOrg_ = s.winOrg;
    vpOrg_ = s.vpOrg;
    winExt_ = s.winExt;
    vpExt_ = s.vpExt;
    // Scales are recomputed whatever map mode is restored. They are only used in scaled modes.
    recomputeScales();
    // The states saved after it go with it, as on a device.
    saved_.erase(it, saved_.end());
}

void TgtMetafileProcessor::on(const EmfRecord& r, const emf::EmrPoint& v)
{
    const Point p { v.point.x, v.point.y };
    switch (r.type) {
    case EMR_SETWINDOWEXTEX:
    case EMR_SETVIEWPORTEXTEX:
        (r.type == EMR_SETWINDOWEXTEX ? winExt_ : vpExt_) = Size { p.x, p.y };
        if (scaledMapping())
            recomputeScales();
        return;
    case EMR_SETWINDOWORGEX:
        winOrg_ = p;
        return;
    case EMR_SETVIEWPORTORGEX:
        vpOrg_ = p;
        return;
    case EMR_MOVETOEX:
        // The current position stays in logical units and is only transformed when something is
        // drawn from it.
        curPos_ = p;
        runningAdvance_ = 0;
        return;
    case EMR_LINETO:
        // The current position moves even when shapes are disabled, so later lines start from the
        // right place.
        if (shapesEnabled_)
            addShape(TgtShapeKind::skLine, { transform(curPos_.x, curPos_.y), transform(p.x, p.y) });
        curPos_ = p;
        runningAdvance_ = 0;
        return;
    default:
        return;  // brush origin, clip offset
    }
}

void TgtMetafileProcessor::on(const EmfRecord& r, const emf::EmrScaleExtent& v)
{
    Size& e = r.type == EMR_SCALEWINDOWEXTEX ? winExt_ : vpExt_;
    // The product is taken in 64 bits to avoid int overflow. The division truncates, so 5 * 1 / 2
    // gives 2, and 1000 * 3 / 2 gives 1500.
    e.cx = static_cast<int>(std::int64_t(e.cx) * v.xNum / v.xDenom);
    e.cy = static_cast<int>(std::int64_t(e.cy) * v.yNum / v.yDenom);
    if (scaledMapping())
        recomputeScales();
}

void TgtMetafileProcessor::on(const EmfRecord&, const emf::EmrTransform& v)
{
    // SETWORLDTRANSFORM reads as mode 0: the record's transform replaces the current one.
    const XForm rec = v.xform;
    // Mode 1 resets to identity. Mode 2 multiplies the record's transform on the left, and mode 3
    // on the right.
    if (v.mode == 1)
        xform_ = XForm {};
    else if (v.mode == 2)
        xform_ = rec * xform_;
    else if (v.mode == 3)
        xform_ = xform_ * rec;
    else
        xform_ = rec;
}

void TgtMetafileProcessor::on(const EmfRecord& r, const emf::EmrRect& v)
{
    switch (r.type) {
    case EMR_INTERSECTCLIPRECT:
        // The rectangle is stored transformed and offset, for the next bitmap image to consume. A
        // later one replaces it rather than intersecting with it.
        pendingClip_ = transformRect(v.rect);
        hasPendingClip_ = true;
        return;
    case EMR_FILLPATH:
        addPath(TgtPathOperation::poFillPath);
        return;
    case EMR_STROKEANDFILLPATH:
        addPath(TgtPathOperation::poStrokeAndFillPath);
        return;
    case EMR_STROKEPATH:
        addPath(TgtPathOperation::poStrokePath);
        return;
    case EMR_ELLIPSE:
    case EMR_RECTANGLE:
        if (shapesEnabled_) {
            // Ellipse and rectangle are both stored as the two transformed corners of their box.
            RectF q = transformRect(v.rect);
            addShape(r.type == EMR_ELLIPSE ? TgtShapeKind::skEllipse : TgtShapeKind::skRectangle,
                { { q.left, q.top }, { q.right, q.bottom } });
        }
        return;
    default:
        return;  // EXCLUDECLIPRECT
    }
}

void TgtMetafileProcessor::on(const EmfRecord&, const emf::EmrExtSelectClipRgn& v)
{
    if (!v.hasRegion) {
        addClipReset();
        return;
    }
    const std::size_t n = v.region.rectCount();
    // A region with no rectangles adds nothing and leaves the current clip.
    if (n < 1)
        return;
    auto clip = std::make_shared<TgtClipItem>();
    clip->Pen = pen_;
    clip->Brush = brush_;
    clip->Mode = static_cast<int>(v.mode);
    // Region rectangles are only shifted by the offsets, not transformed, and are truncated to
    // int. For example, left 10 with xOff_ 2.7 gives 12.
    auto off = [&](const RectL& q) {
        return Rect { int(q.left + xOff_), int(q.top + yOff_), int(q.right + xOff_), int(q.bottom + yOff_) };
    };
    // Rects holds the region's bounds first, then the region's rectangles from index 1 on.
    clip->Rects.push_back(off(v.region.bounds));
    for (std::size_t i = 1; i < n; ++i)
        clip->Rects.push_back(off(v.region.rect(i)));
    addGeneral(clip);
}

void TgtMetafileProcessor::on(const EmfRecord&, const emf::EmrComment& v)
{
    comment_.clear();
    // Only the leading letters and digits are kept. Empty data, or a first byte that is not
    // alphanumeric, leaves the string empty.
    for (std::uint8_t c : v.data) {
        if (!std::isalnum(c))
            break;
        comment_ += static_cast<char>(c);
    }
}

}  // namespace lumatype
