// The metafile interpreter's object table: pens, brushes, fonts and palettes, created,
// selected (including stock objects) and deleted.
#include "engine/gtCstDocEng.h"
#include "engine/gtEmfNames.h"
#include "engine/gtMetafileProcessor.h"
#include "platform/CodePage.h"
#include "platform/Dib.h"
#include "platform/FontManager.h"
#include "platform/SystemInfo.h"

#include <algorithm>
#include <cmath>

namespace lumatype {

using namespace emf::records;

namespace {

// Object tables larger than this come only from damaged files; their objects are ignored.
constexpr std::uint32_t kMaxObjects = 65536;

std::uint32_t penStyle(std::uint32_t style)
{
    // The low 4 bits are kept, and values above 6 become solid. For example, 0x12 gives 2.
    style &= 0x0F;
    return style <= 6 ? style : PS_SOLID;
}

// The charset the system would use for DEFAULT_CHARSET: the one of the ANSI code page.
std::uint8_t defaultCharset()
{
    // Code pages not listed give 0.
    switch (ansiCodePage()) {
    case 874:
        return 222;
    case 932:
        return 128;
    case 936:
        return 134;
    case 949:
        return 129;
    case 950:
        return 136;
    case 1250:
        return 238;
    case 1251:
        return 204;
    case 1253:
        return 161;
    case 1254:
        return 162;
    case 1255:
        return 177;
    case 1256:
        return 178;
    case 1257:
        return 186;
    case 1258:
        return 163;
    case 1361:
        return 130;
    default:
        return 0;
    }
}

}  // namespace

const TgtMetafileProcessor::GdiObj* TgtMetafileProcessor::objectAt(std::uint32_t index) const
{
    // Indices are 1-based, so 0 and numbers past the table give null. Skipped and deleted slots
    // return an okDeleted object.
    if (index == 0 || index > objects_.size())
        return nullptr;
    return &objects_[index - 1];
}

void TgtMetafileProcessor::storeObject(std::uint32_t index, GdiObj obj)
{
    // Indices above kMaxObjects are dropped. Storing at an index that is already used replaces the
    // object there.
    if (index == 0 || index > kMaxObjects)
        return;
    // Indices a producer skipped get placeholders, so that every object keeps its number.
    if (index > objects_.size())
        objects_.resize(index);
    objects_[index - 1] = std::move(obj);
}

bool TgtMetafileProcessor::fontHasSymbolCharset(const std::string& face)
{
    // Each face is queried once. Both true and false answers are cached.
    auto it = symbolFaces_.find(face);
    if (it != symbolFaces_.end())
        return it->second;
    auto charsets = FontManager::instance().supportedCharsets(face);
    bool symbol = std::find(charsets.begin(), charsets.end(), SYMBOL_CHARSET) != charsets.end();
    symbolFaces_.emplace(face, symbol);
    return symbol;
}

void TgtMetafileProcessor::selectStockObject(std::uint32_t index)
{
    // The number arrives with the stock flag already removed.
    switch (index) {
    case 0:
    case 18:
        brush_ = Brush::solid(clWhite);
        break;
    case 1:
        brush_ = Brush::solid(0xC0C0C0);
        break;
    case 2:
        brush_ = Brush::solid(0x808080);
        break;
    case 3:
        brush_ = Brush::solid(RGBColor(64, 64, 64));
        break;
    case 4:
        brush_ = Brush::solid(0);
        break;
    case 5:
        brush_ = Brush::clear();
        break;
    case 6:
        pen_ = Pen { PS_SOLID, 1, 0xFFFFFF };
        break;
    case 7:
        pen_ = Pen { PS_SOLID, 1, 0 };
        break;
    case 8:
        pen_ = Pen { PS_NULL, 1, 0 };
        break;
    case 19:
        pen_ = Pen { PS_SOLID, 1, clBlack };
        break;
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 16:
        font_ = lumatype::Font();
        break;
    case 15:
        palette_ = Palette {};
        break;
    default:
        break;  // 17 and unknown numbers change nothing
    }
}

void TgtMetafileProcessor::selectObject(std::uint32_t index)
{
    if (index & kStockObjectFlag) {
        selectStockObject(index & ~kStockObjectFlag);
        return;
    }
    const GdiObj* obj = objectAt(index);
    if (!obj)
        return;
    switch (obj->kind) {
    case okPen:
        pen_ = obj->pen;
        break;
    case okBrush:
        brush_ = obj->brush;
        break;
    case okFont:
        font_ = obj->font;
        // The symbol flag is recomputed whenever a created font is selected.
        symbolFont_ = fontHasSymbolCharset(font_.name);
        break;
    case okPalette:
        palette_ = obj->palette;
        break;
    case okDeleted:
        break;
    }
}

void TgtMetafileProcessor::on(const EmfRecord&, const emf::EmrCreatePen& v)
{
    GdiObj o;
    o.kind = okPen;
    // The width is at least 1 both before and after conversion. For example, a width of 0 is
    // converted as 1.
    o.pen = Pen { penStyle(v.style), std::max(1, penWidth(std::max(1, v.width))), v.color & 0xFFFFFF };
    storeObject(v.ihPen, std::move(o));
}

void TgtMetafileProcessor::on(const EmfRecord&, const emf::EmrExtCreatePen& v)
{
    GdiObj o;
    o.kind = okPen;
    // Capping at 2^20 keeps a huge unsigned width from turning negative in the int cast.
    const int w = static_cast<int>(std::min<std::uint32_t>(v.width, 1u << 20));
    o.pen = Pen { penStyle(v.style), std::max(1, penWidth(std::max(1, w))), v.color & 0xFFFFFF };
    storeObject(v.ihPen, std::move(o));
}

void TgtMetafileProcessor::on(const EmfRecord&, const emf::EmrCreateBrush& v)
{
    GdiObj o;
    o.kind = okBrush;
    const Color c = v.color & 0xFFFFFF;
    if (v.style == BS_NULL)
        o.brush = Brush::clear();
    else if (v.style == BS_HATCHED)
        o.brush = Brush::hatched(v.hatch <= HS_DIAGCROSS ? v.hatch : HS_HORIZONTAL, c);
    else
        o.brush = Brush::solid(c);
    // The colour is set for every style, including the clear brush. addPatternFill reads it.
    o.brush.color = c;
    storeObject(v.ihBrush, std::move(o));
}

void TgtMetafileProcessor::on(const EmfRecord&, const emf::EmrCreateDibBrush& v)
{
    // Empty or undecodable patterns store nothing, so the index keeps whatever object it held
    // before.
    if (v.dib.empty())
        return;
    BitmapResult bmp = ReadDib(v.dib.header, v.dib.bits, v.usage == 1 ? DIB_PAL_COLORS : DIB_RGB_COLORS);
    if (!bmp)
        return;
    GdiObj o;
    o.kind = okBrush;
    o.brush = Brush { BS_DIBPATTERN, clBlack, HS_HORIZONTAL, std::make_shared<const Bitmap>(std::move(*bmp.bitmap)) };
    storeObject(v.ihBrush, std::move(o));
}

void TgtMetafileProcessor::on(const EmfRecord&, const emf::EmrCreateFont& v)
{
    const emf::LogFontW& lf = v.font;
    GdiObj o;
    o.kind = okFont;
    lumatype::Font& f = o.font;
    f.name = Utf16ToUtf8(lf.faceName);
    // DEFAULT_CHARSET is replaced by the charset of the system's ANSI code page.
    f.charset = lf.charSet == DEFAULT_CHARSET ? defaultCharset() : lf.charSet;
    const int pitch = lf.pitchAndFamily & 3;
    // The family nibble is kept. Pitch values other than 1 or 2 become 0.
    f.pitchAndFamily = static_cast<std::uint8_t>((lf.pitchAndFamily & 0xF0) | (pitch == 1 || pitch == 2 ? pitch : 0));
    f.italic = lf.italic != 0;
    // Only a weight of exactly 700 is bold. 600 or 800 read as normal.
    f.weight = lf.weight == 700 ? FW_BOLD : FW_NORMAL;
    f.underline = lf.underline != 0;
    f.strikeOut = lf.strikeOut != 0;
    f.escapement = lf.escapement;
    f.orientation = lf.orientation;
    f.color = 0;
    // The height follows the mapping of the page it was recorded on.
    double h = lf.height;
    // The height is converted with the mapping in force when the font is created, the same way as
    // penWidth. Outside scaled modes it is multiplied by eM22. For example, -12 with eM22 2 gives
    // -24.
    if (scaledMapping()) {
        const double vp = std::nearbyint(vpExt_.cx / xResFactor_);
        if (vp != 0 && winExt_.cx != 0)
            h = std::nearbyint(h / (winExt_.cx / vp) * xResFactor_);
    } else {
        h = std::nearbyint(h * xform_.eM22);
    }
    // A height that is not finite, or larger than a million, keeps the recorded value.
    if (!std::isfinite(h) || std::fabs(h) > 1e6)
        h = lf.height;
    f.height = static_cast<int>(h);
    storeObject(v.ihFont, std::move(o));
}

void TgtMetafileProcessor::on(const EmfRecord&, const emf::EmrCreatePalette& v)
{
    GdiObj o;
    o.kind = okPalette;
    o.palette = Palette { v.version, v.entryCount };
    storeObject(v.ihPal, std::move(o));
}

void TgtMetafileProcessor::useObject(std::uint32_t type, std::uint32_t index)
{
    switch (type) {
    case EMR_SELECTOBJECT:
        selectObject(index);
        return;
    case EMR_SELECTPALETTE:
        // Any stock palette resets to the default. An index that does not name a palette object is
        // ignored.
        if (index & kStockObjectFlag)
            palette_ = Palette {};
        else if (const GdiObj* o = objectAt(index); o && o->kind == okPalette)
            palette_ = o->palette;
        return;
    case EMR_DELETEOBJECT:
        // Deleting only empties the slot. A pen, brush or font already selected stays in use.
        if (objectAt(index))
            objects_[index - 1] = GdiObj {};
        return;
    default:
        return;  // mapper flags, layout
    }
}

}  // namespace lumatype
