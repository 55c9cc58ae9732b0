#pragma once
// TgtMetafileProcessor turns a recorded enhanced metafile into page items. It never plays the
// metafile: it enumerates the records and keeps its own copy of the device-context state
// (objects, colours, modes, transforms, clip, saved states) to compute where and how each
// drawing record lands on the page. Unknown and malformed records are skipped; it reads any
// metafile without faulting and in one pass.
#include "engine/gtItems.h"
#include "engine/gtMetafileTarget.h"
#include "platform/DrawingTools.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/emf/EmfRecords.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace lumatype {

class Bitmap;

// Text alignment bits as the interpreter keeps them.
enum TgtTextAlignBits : int {
    taNoUpdate = 1,
    taUpdate = 2,
    taLeft = 4,
    taRight = 8,
    taCentre = 16,
    taTop = 32,
    taBottom = 64,
    taBaseline = 128
};
// The interpreter's flags for a text-align record value.
int TextAlignFlagsFor(std::uint32_t value);

class TgtMetafileProcessor {
public:
    explicit TgtMetafileProcessor(const TgtMetafileTarget& target);
    // Into the engine's current lists (TgtMetafileTarget::Of).
    explicit TgtMetafileProcessor(TgtCustomDocumentEngine& engine);
    ~TgtMetafileProcessor();

    // Interprets the metafile into items of the target's lists, every coordinate
    // offset by (x, y) pixels. Data that is not an enhanced metafile gives no items.
    void Process(std::span<const std::uint8_t> emf, double x, double y);

    // Update-current-position text is placed at the current position only when this is set.
    bool UseCurrentPosition = true;
    // Coordinates are scaled by PPI / the target's input resolution; off for a metafile that
    // was already played at PPI.
    void SetApplyInputResolution(bool on);
    // The leading letters and digits of the last comment record.
    const std::string& LastComment() const { return comment_; }

private:
    enum ObjKind { okPen = 0, okBrush = 1, okFont = 2, okPalette = 3, okDeleted = 4 };
    struct Palette {
        int version = 0, entries = 0;
    };
    struct GdiObj {
        ObjKind kind = okDeleted;
        lumatype::Pen pen;
        lumatype::Brush brush;
        lumatype::Font font;
        Palette palette;
    };
    struct MetaState {
        lumatype::Font font;
        lumatype::Brush brush;
        lumatype::Pen pen;
        int bkMode;
        int mapMode;
        XForm xform;
        Point winOrg, vpOrg;
        Size winExt, vpExt;
    };

    // One handler per record view; `r` tells apart the types that share one.
    void on(const emf::EmfRecord&, const emf::EmrHeader&) { }
    void on(const emf::EmfRecord& r, const emf::EmrBare&);
    void on(const emf::EmfRecord&, const emf::EmrEof&);
    void on(const emf::EmfRecord& r, const emf::EmrValue& v);
    void on(const emf::EmfRecord& r, const emf::EmrPoint& v);
    void on(const emf::EmfRecord&, const emf::EmrPixel&) { }
    void on(const emf::EmfRecord& r, const emf::EmrScaleExtent& v);
    void on(const emf::EmfRecord& r, const emf::EmrTransform& v);
    void on(const emf::EmfRecord& r, const emf::EmrCreateFont& v);
    void on(const emf::EmfRecord& r, const emf::EmrCreatePen& v);
    void on(const emf::EmfRecord& r, const emf::EmrExtCreatePen& v);
    void on(const emf::EmfRecord& r, const emf::EmrCreateBrush& v);
    void on(const emf::EmfRecord& r, const emf::EmrCreateDibBrush& v);
    void on(const emf::EmfRecord& r, const emf::EmrCreatePalette& v);
    void on(const emf::EmfRecord& r, const emf::EmrRect& v);
    void on(const emf::EmfRecord& r, const emf::EmrRoundRect& v);
    void on(const emf::EmfRecord& r, const emf::EmrArc& v);
    void on(const emf::EmfRecord& r, const emf::EmrPoly& v);
    void on(const emf::EmfRecord& r, const emf::EmrPolyPoly& v);
    void on(const emf::EmfRecord& r, const emf::EmrPolyDraw& v);
    void on(const emf::EmfRecord& r, const emf::EmrExtSelectClipRgn& v);
    void on(const emf::EmfRecord& r, const emf::EmrRegion& v);
    void on(const emf::EmfRecord& r, const emf::EmrExtTextOut& v);
    void on(const emf::EmfRecord& r, const emf::EmrBitmap& v);
    void on(const emf::EmfRecord& r, const emf::EmrComment& v);
    // SELECTOBJECT, SELECTPALETTE and DELETEOBJECT of object `index`.
    void useObject(std::uint32_t type, std::uint32_t index);
    void restoreState(int level);

    // Rule 1: logical point → page point (offsets added unless `withOffset` is false).
    PointF transform(double x, double y, bool withOffset = true) const;
    RectF transformRect(const emf::RectL& r, bool withOffset = true) const;
    // The points transformed, appended to `out`.
    std::vector<PointF> transformPoints(const emf::PointArray& a, std::vector<PointF> out = {}) const;
    void recomputeScales();
    // True in the map modes whose window and viewport extents scale coordinates.
    bool scaledMapping() const;
    int penWidth(double w) const;

    void storeObject(std::uint32_t index, GdiObj obj);
    void selectObject(std::uint32_t index);
    void selectStockObject(std::uint32_t index);
    bool fontHasSymbolCharset(const std::string& face);
    const GdiObj* objectAt(std::uint32_t index) const;

    void addShape(TgtShapeKind kind, std::vector<PointF> points, bool toPage = true);
    void addClipReset();
    void addPath(TgtPathOperation op, int mode = 0);
    void addGeneral(TgtItemPtr item);
    void addPatternFill(RectF r);
    void addBitmapImage(const emf::EmrBitmap& b, const Bitmap& bitmap);

    TgtMetafileTarget target_;
    double xOff_ = 0, yOff_ = 0;
    int mfWidth_ = 0, mfHeight_ = 0;
    int ppi_;
    double xResFactor_ = 1.0, yResFactor_ = 1.0;  // PPI / InputXRes, PPI / InputYRes
    bool textEnabled_ = false, imagesEnabled_ = false, shapesEnabled_ = false;
    TgtItemList* textTarget_ = nullptr;
    TgtItemList* general_ = nullptr;

    lumatype::Font font_;
    lumatype::Brush brush_;
    lumatype::Pen pen_;
    Palette palette_;
    std::vector<GdiObj> objects_;

    int mapMode_ = 0;
    int bkMode_ = 2;
    Color bkColor_ = 0xFFFFFF;
    Color textColor_ = 0;
    int textAlign_ = taLeft;
    int polyFillMode_ = 0, rop2_ = 0, stretchMode_ = 0, icmMode_ = 0;
    double miterLimit_ = 10.0;
    Point curPos_;
    double runningAdvance_ = 0;
    XForm xform_;
    Point winOrg_, vpOrg_;
    Size winExt_ { 1, 1 }, vpExt_ { 1, 1 };
    double scaleX_ = 1.0, scaleY_ = 1.0;
    RectF pendingClip_;
    bool hasPendingClip_ = false;
    std::map<int, MetaState> saved_;
    bool symbolFont_ = true;
    std::unordered_map<std::string, bool> symbolFaces_;
    std::string comment_;
    std::vector<int> advances_;  // a text record's, kept for the next one
    std::size_t recordCount_ = 0;
    std::shared_ptr<Bitmap> lastBandBitmap_;  // the image a set-DIB-bits band continues
    TgtImageItem* lastBandItem_ = nullptr;
};

}  // namespace lumatype
