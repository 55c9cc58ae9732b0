#pragma once
// One play of a metafile onto a canvas (private to this folder; see EmfPlayer.h).
#include "platform/Canvas.h"
#include "platform/emf/EmfRecords.h"

#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

namespace lumatype::emf::detail {

class Playback {
public:
    // `referencePpi`: pixels per inch of the metafile's reference device (for the fixed map modes).
    Playback(Canvas& canvas, double scaleX, double scaleY, PointF origin, double referencePpi);
    // Plays one sound record; false when it has no canvas counterpart.
    bool play(const EmfRecord& r);

private:
    using Object = std::variant<Font, Pen, Brush>;
    // The metafile's own coordinate mapping, kept when it has to be replayed scaled.
    struct Mapping {
        int mode = MM_TEXT;
        Point windowOrg, viewportOrg;
        Size windowExt { 1, 1 }, viewportExt { 1, 1 };
    };

    // One handler per record view; `r` tells apart the types that share one. False when the
    // record has no canvas counterpart.
    bool on(const EmfRecord& r, const EmrBare&);
    bool on(const EmfRecord&, const EmrHeader&) { return true; }
    bool on(const EmfRecord&, const EmrEof&) { return true; }
    bool on(const EmfRecord& r, const EmrValue& v);
    bool on(const EmfRecord& r, const EmrPoint& v);
    bool on(const EmfRecord& r, const EmrPixel& v);
    bool on(const EmfRecord& r, const EmrScaleExtent& v);
    bool on(const EmfRecord& r, const EmrTransform& v);
    bool on(const EmfRecord& r, const EmrCreateFont& v);
    bool on(const EmfRecord& r, const EmrCreatePen& v);
    bool on(const EmfRecord& r, const EmrExtCreatePen& v);
    bool on(const EmfRecord& r, const EmrCreateBrush& v);
    bool on(const EmfRecord& r, const EmrCreateDibBrush& v);
    bool on(const EmfRecord&, const EmrCreatePalette&) { return false; }
    bool on(const EmfRecord& r, const EmrRect& v);
    bool on(const EmfRecord& r, const EmrRoundRect& v);
    bool on(const EmfRecord& r, const EmrArc& v);
    bool on(const EmfRecord& r, const EmrPoly& v);
    bool on(const EmfRecord& r, const EmrPolyPoly& v);
    bool on(const EmfRecord& r, const EmrPolyDraw& v);
    bool on(const EmfRecord& r, const EmrExtSelectClipRgn& v);
    bool on(const EmfRecord& r, const EmrRegion& v);
    bool on(const EmfRecord& r, const EmrExtTextOut& v);
    bool on(const EmfRecord& r, const EmrBitmap& v);
    bool on(const EmfRecord& r, const EmrComment& v);
    // The mapping records when the metafile's mapping is kept and replayed scaled.
    bool setScaledMapping(std::uint32_t type, const Point& p);
    void applyMapping();
    void selectObject(std::uint32_t index);
    std::optional<Brush> brushAt(std::uint32_t index) const;
    Rect toCanvasDevice(const Rect& r) const;

    Canvas& c_;
    double scaleX_, scaleY_;
    double referencePpi_;
    PointF origin_;
    bool direct_;
    std::unordered_map<std::uint32_t, Object> objects_;
    Mapping mapping_;
    std::vector<Mapping> saved_;
};

std::vector<Point> toPoints(const PointArray& pts);

}  // namespace lumatype::emf::detail
