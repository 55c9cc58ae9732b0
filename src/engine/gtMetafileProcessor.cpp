// The metafile interpreter: enumeration, point transformation and the state records.
#include "engine/gtMetafileProcessor.h"

#include "engine/gtCstDocEng.h"
#include "platform/Bitmap.h"
#include "engine/gtEmfNames.h"

#include "platform/Canvas.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace lumatype {

using namespace emf::records;

int TextAlignFlagsFor(std::uint32_t a)
{
    int flags = taNoUpdate | taLeft | taTop;
    if ((a & 24) == 24)
        flags = taNoUpdate | taLeft | taBaseline;
    else if (a & 8)
        flags = taNoUpdate | taLeft | taBottom;
    if ((a & 6) == 6)
        flags = (flags & ~taLeft) | taCentre;
    else if (a & 2)
        flags = (flags & ~taLeft) | taRight;
    if (a & 1)
        flags = (flags & ~taNoUpdate) | taUpdate;
    return flags;
}

TgtMetafileProcessor::TgtMetafileProcessor(TgtCustomDocumentEngine& engine) : engine_(engine), ppi_(engine.PPI())
{
    const std::uint32_t caps = engine.EngineCapabilities();
    textEnabled_ = (caps & ecText) && engine.ItemsToRender.irText;
    imagesEnabled_ = (caps & ecImage) && engine.ItemsToRender.irImage;
    shapesEnabled_ = (caps & ecShape) && engine.ItemsToRender.irShape;
    general_ = &engine.CurrentItems();
    textTarget_ = engine.KeepsTextSeparate() ? &engine.CurrentTextItems() : general_;
    SetApplyInputResolution(true);
    pen_ = Pen{PS_SOLID, 1, clBlack};
    brush_ = Brush::solid(clWhite);
}

TgtMetafileProcessor::~TgtMetafileProcessor() = default;

void TgtMetafileProcessor::SetApplyInputResolution(bool on)
{
    xResFactor_ = on && engine_.InputXRes > 0 ? double(ppi_) / engine_.InputXRes : 1.0;
    yResFactor_ = on && engine_.InputYRes > 0 ? double(ppi_) / engine_.InputYRes : 1.0;
}

void TgtMetafileProcessor::Process(std::span<const std::uint8_t> emf, double x, double y)
{
    xOff_ = x;
    yOff_ = y;
    EmfReader reader(Bytes(emf.data(), emf.size()));
    if (!reader.isEmf())
        return;
    const EmrHeader& h = reader.header();
    mfWidth_ = h.bounds.right - h.bounds.left;
    mfHeight_ = h.bounds.bottom - h.bounds.top;
    for (const EmfRecord& r : reader.records()) {
        if (r.malformed())
            continue;
        ++recordCount_;
        handle(r);
    }
}

void TgtMetafileProcessor::handle(const EmfRecord& r)
{
    switch (r.type) {
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
        if (textEnabled_)
            handleText(r);
        return;
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_MASKBLT:
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS:
        if (textEnabled_ || imagesEnabled_ || shapesEnabled_)
            handleBitmap(r);
        return;
    default:
        break;
    }
    if (handleState(r) || handleObject(r))
        return;
    handleShape(r);
}

PointF TgtMetafileProcessor::transform(double x, double y, bool withOffset) const
{
    PointF w = xform_.apply(x, y);
    const bool scaled = mapMode_ == MM_ISOTROPIC || mapMode_ == MM_ANISOTROPIC;
    const double sx = scaled ? scaleX_ : 1.0;
    const double sy = scaled ? scaleY_ : 1.0;
    PointF p{(w.x - winOrg_.x) * sx * xResFactor_ + vpOrg_.x, (w.y - winOrg_.y) * sy * yResFactor_ + vpOrg_.y};
    if (withOffset) {
        p.x += xOff_;
        p.y += yOff_;
    }
    return p;
}

RectF TgtMetafileProcessor::transformRect(const RectL& r, bool withOffset) const
{
    PointF a = transform(r.left, r.top, withOffset);
    PointF b = transform(r.right, r.bottom, withOffset);
    return {a.x, a.y, b.x, b.y};
}

void TgtMetafileProcessor::recomputeScales()
{
    scaleX_ = winExt_.cx != 0 ? double(vpExt_.cx) / winExt_.cx : 1.0;
    scaleY_ = winExt_.cy != 0 ? double(vpExt_.cy) / winExt_.cy : 1.0;
}

int TgtMetafileProcessor::penWidth(double w) const
{
    if (mapMode_ == MM_ISOTROPIC || mapMode_ == MM_ANISOTROPIC) {
        const double c = xResFactor_;
        const double vp = std::nearbyint(vpExt_.cx / c);
        if (vp != 0 && winExt_.cx != 0)
            w = std::nearbyint(w / (winExt_.cx / vp) * c);
    }
    w *= xform_.eM11;
    if (!std::isfinite(w) || std::fabs(w) > 1e6)
        w = 1;
    return static_cast<int>(std::nearbyint(w));
}

void TgtMetafileProcessor::addGeneral(TgtItemPtr item) { general_->push_back(std::move(item)); }

void TgtMetafileProcessor::addClipReset()
{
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
    if (op == TgtPathOperation::poFillPath || op == TgtPathOperation::poStrokeAndFillPath ||
        op == TgtPathOperation::poStrokePath) {
        path->AlternateFill = polyFillMode_ == ALTERNATE;
        path->Pen = pen_;
        path->Brush = brush_;
    }
    addGeneral(path);
}

bool TgtMetafileProcessor::handleState(const EmfRecord& r)
{
    switch (r.type) {
    case EMR_SETMAPMODE:
        if (auto v = parseValue(r)) {
            mapMode_ = v->asSigned();
            if (mapMode_ == MM_TEXT) {
                winOrg_ = vpOrg_ = Point{};
                winExt_ = vpExt_ = Size{1, 1};
                scaleX_ = scaleY_ = 1.0;
            } else if (mapMode_ == MM_ISOTROPIC || mapMode_ == MM_ANISOTROPIC)
                recomputeScales();
        }
        return true;
    case EMR_SETWINDOWEXTEX:
    case EMR_SETVIEWPORTEXTEX:
        if (auto v = parsePoint(r)) {
            (r.type == EMR_SETWINDOWEXTEX ? winExt_ : vpExt_) = Size{v->point.x, v->point.y};
            if (mapMode_ == MM_ISOTROPIC || mapMode_ == MM_ANISOTROPIC)
                recomputeScales();
        }
        return true;
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTORGEX:
        if (auto v = parsePoint(r))
            (r.type == EMR_SETWINDOWORGEX ? winOrg_ : vpOrg_) = Point{v->point.x, v->point.y};
        return true;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX:
        if (auto v = parseScaleExtent(r); v && v->xDenom != 0 && v->yDenom != 0) {
            Size& e = r.type == EMR_SCALEWINDOWEXTEX ? winExt_ : vpExt_;
            e.cx = static_cast<int>(std::int64_t(e.cx) * v->xNum / v->xDenom);
            e.cy = static_cast<int>(std::int64_t(e.cy) * v->yNum / v->yDenom);
            if (mapMode_ == MM_ISOTROPIC || mapMode_ == MM_ANISOTROPIC)
                recomputeScales();
        }
        return true;
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM:
        if (auto v = parseTransform(r)) {
            const XForm rec = v->xform;
            if (r.type == EMR_MODIFYWORLDTRANSFORM && v->mode == 1)
                xform_ = XForm{};
            else if (r.type == EMR_MODIFYWORLDTRANSFORM && v->mode == 2)
                xform_ = rec * xform_;
            else if (r.type == EMR_MODIFYWORLDTRANSFORM && v->mode == 3)
                xform_ = xform_ * rec;
            else
                xform_ = rec;
        }
        return true;
    case EMR_SETBKMODE: if (auto v = parseValue(r)) bkMode_ = v->asSigned(); return true;
    case EMR_SETBKCOLOR: if (auto v = parseValue(r)) bkColor_ = v->value & 0xFFFFFF; return true;
    case EMR_SETTEXTCOLOR: if (auto v = parseValue(r)) textColor_ = v->value & 0xFFFFFF; return true;
    case EMR_SETPOLYFILLMODE: if (auto v = parseValue(r)) polyFillMode_ = v->asSigned(); return true;
    case EMR_SETROP2: if (auto v = parseValue(r)) rop2_ = v->asSigned(); return true;
    case EMR_SETSTRETCHBLTMODE: if (auto v = parseValue(r)) stretchMode_ = v->asSigned(); return true;
    case EMR_SETICMMODE: if (auto v = parseValue(r)) icmMode_ = v->asSigned(); return true;
    case EMR_SETMITERLIMIT:
        // Recorded as a float by some producers and an integer by others.
        if (auto v = parseValue(r)) {
            float f;
            std::memcpy(&f, &v->value, sizeof f);
            miterLimit_ = (std::isfinite(f) && f >= 1 && f < 1e6) ? f : double(v->value);
        }
        return true;
    case EMR_SETTEXTALIGN: if (auto v = parseValue(r)) textAlign_ = TextAlignFlagsFor(v->value); return true;
    case EMR_MOVETOEX:
        if (auto v = parsePoint(r)) {
            curPos_ = Point{v->point.x, v->point.y};
            runningAdvance_ = 0;
        }
        return true;
    case EMR_SAVEDC: {
        const int depth = static_cast<int>(saved_.size());
        saved_[depth] = MetaState{font_, brush_, pen_, bkMode_, mapMode_, xform_, winOrg_, vpOrg_, winExt_, vpExt_};
        return true;
    }
    case EMR_RESTOREDC:
        if (auto v = parseValue(r); v && v->asSigned() != 0) {
            const int depth = static_cast<int>(saved_.size());
            const int n = v->asSigned();
            // A negative level counts back from the top; a positive one names a depth (1: the first save).
            const long key = n < 0 ? long(depth) + n : long(n) - 1;
            if (auto it = saved_.find(static_cast<int>(key)); key >= 0 && it != saved_.end()) {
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
                recomputeScales();
                // The states saved after it go with it, as on a device.
                saved_.erase(it, saved_.end());
            }
        }
        addClipReset();
        return true;
    case EMR_INTERSECTCLIPRECT:
        if (auto v = parseRect(r)) {
            pendingClip_ = transformRect(v->rect);
            hasPendingClip_ = true;
        }
        return true;
    case EMR_EXTSELECTCLIPRGN:
        if (auto v = parseExtSelectClipRgn(r)) {
            if (!v->hasRegion) {
                addClipReset();
                return true;
            }
            const std::size_t n = v->region.rectCount();
            if (n < 1)
                return true;
            auto clip = std::make_shared<TgtClipItem>();
            clip->Pen = pen_;
            clip->Brush = brush_;
            clip->Mode = static_cast<int>(v->mode);
            auto off = [&](const RectL& q) {
                return Rect{int(q.left + xOff_), int(q.top + yOff_), int(q.right + xOff_), int(q.bottom + yOff_)};
            };
            clip->Rects.push_back(off(v->region.bounds));
            for (std::size_t i = 1; i < n; ++i)
                clip->Rects.push_back(off(v->region.rect(i)));
            addGeneral(clip);
        }
        return true;
    case EMR_BEGINPATH: addPath(TgtPathOperation::poBeginPath); return true;
    case EMR_ENDPATH: addPath(TgtPathOperation::poEndPath); return true;
    case EMR_CLOSEFIGURE: addPath(TgtPathOperation::poCloseFigure); return true;
    case EMR_ABORTPATH: addPath(TgtPathOperation::poAbortPath); return true;
    case EMR_FILLPATH: addPath(TgtPathOperation::poFillPath); return true;
    case EMR_STROKEANDFILLPATH: addPath(TgtPathOperation::poStrokeAndFillPath); return true;
    case EMR_STROKEPATH: addPath(TgtPathOperation::poStrokePath); return true;
    case EMR_SELECTCLIPPATH:
        if (auto v = parseValue(r))
            addPath(TgtPathOperation::poSelectClipPath, v->asSigned());
        return true;
    case EMR_EOF:
        addGeneral(std::make_shared<TgtEOFItem>());
        return true;
    case EMR_COMMENT:
        if (auto v = parseComment(r)) {
            comment_.clear();
            for (std::uint8_t c : v->data) {
                if (!std::isalnum(c))
                    break;
                comment_ += static_cast<char>(c);
            }
        }
        return true;
    default:
        return false;
    }
}

} // namespace lumatype
