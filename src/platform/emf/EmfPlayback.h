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
        Size windowExt{1, 1}, viewportExt{1, 1};
    };

    bool playState(const EmfRecord& r);
    bool playMapping(const EmfRecord& r);
    bool playObject(const EmfRecord& r);
    bool playShape(const EmfRecord& r);
    bool playRegion(const EmfRecord& r);
    bool playText(const EmfRecord& r);
    bool playBitmap(const EmfRecord& r);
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

} // namespace lumatype::emf::detail
