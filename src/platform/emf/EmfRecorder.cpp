// The recorder's header, end of file, object selection and state records.
#include "platform/emf/EmfRecorder.h"

#include "platform/CodePage.h"
#include "platform/Dib.h"
#include "platform/SystemInfo.h"
#include "platform/TextFile.h"
#include "platform/emf/EmfRecords.h"

#include <cmath>

namespace lumatype::emf {

namespace {

// Keeps only the low 24 bits of the resolved value and clears the top byte; for example 0xFF112233
// is written as 0x00112233.
std::uint32_t colorRef(Color c) { return ResolveColor(c) & 0x00FFFFFF; }

// Offsets of the header fields completed by finish().
constexpr std::size_t kHeaderBounds = 8, kHeaderBytes = 48, kHeaderRecords = 52, kHeaderHandles = 56;

}  // namespace

// Writes the header record at once, with the bounds, total size, record count and handle count
// left as placeholders for finish() to patch in place.
EmfRecorder::EmfRecorder(int width, int height)
    : width_(width)
    , height_(height)
    , ppi_(screenPPI())
{
    // The reference device: pixels at ppi_, described by a size in pixels and millimetres
    // whose ratio is exactly ppi_ per inch (and again in micrometres).
    const int mm = 254;
    // Rounds to the nearest hundredth of a millimetre; at 96 ppi, 960 pixels gives 960 × 2540 / 96
    // = 25400, which is 254 mm.
    auto hundredthsOfMm = [this](int px) { return static_cast<std::int32_t>(std::lround(px * 2540.0 / ppi_)); };
    out_.begin(EMR_HEADER);
    // bounds_ still holds its starting value {0, 0, -1, -1} here; finish() overwrites it only when
    // something was drawn.
    out_.rect(bounds_);
    out_.rect({ 0, 0, hundredthsOfMm(width), hundredthsOfMm(height) });
    out_.u32(kEmfSignature);
    out_.u32(0x10000);
    // These three fields sit at offsets 48, 52 and 56 and are filled in by finish().
    out_.u32(0);  // bytes
    out_.u32(0);  // records
    out_.u16(0);  // handles
    out_.u16(0);
    out_.u32(0);  // no description
    out_.u32(0);
    out_.u32(0);  // no palette
    // Ten inches in pixels set against 254 mm; at 96 ppi that is 960 pixels over 254 mm.
    out_.size({ ppi_ * 10, ppi_ * 10 });
    out_.size({ mm, mm });
    out_.u32(0);  // no pixel format
    out_.u32(0);
    out_.u32(0);  // not OpenGL
    // The same 254 mm expressed in micrometres (254000), so the ratio to pixels stays exactly ppi_
    // per inch.
    out_.size({ mm * 1000, mm * 1000 });
    out_.end();
}

std::vector<std::uint8_t> EmfRecorder::finish()
{
    // A second call returns an empty vector rather than the metafile again, because out_ has
    // already been taken.
    if (finished_)
        return {};
    finished_ = true;
    // Writes no palette entries, a palette offset of 16, and a final size field of 20, which
    // repeats the length of this record.
    out_.record(EMR_EOF, { 0, 16, 20 });
    // Copies the four int32 fields starting at bounds_.left; when nothing was drawn, the
    // placeholder rectangle written by the constructor stays in the header.
    if (drawn_)
        for (int i = 0; i < 4; ++i)
            out_.patchAt(kHeaderBounds + 4 * i, static_cast<std::uint32_t>((&bounds_.left)[i]));
    // Patched after the end-of-file record has been written, so the total size and the record
    // count below both include it.
    out_.patchAt(kHeaderBytes, static_cast<std::uint32_t>(out_.data().size()));
    out_.patchAt(kHeaderRecords, out_.recordCount());
    out_.patchAt(kHeaderHandles, objects_.handleCount());
    return out_.take();
}

void EmfRecorder::saveToFile(const std::string& path)
{
    auto bytes = finish();
    WriteFileAtomically(path, std::string(bytes.begin(), bytes.end()));
}

void EmfRecorder::pair(std::uint32_t type, std::int32_t a, std::int32_t b)
{
    // Signed values are stored as their bit patterns; for example -1 becomes 0xFFFFFFFF.
    out_.record(type, { static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b) });
}

// ---- objects ---------------------------------------------------------------------------------

bool EmfRecorder::inUse(std::uint32_t index) const
{
    // An index counts as held if it is selected now or in any saved state, since a later RestoreDC
    // would select it again.
    auto holds = [index](const Selection& s) { return s.font == index || s.pen == index || s.brush == index; };
    if (holds(selected_))
        return true;
    for (const auto& s : saved_)
        if (holds(s))
            return true;
    return false;
}

std::uint32_t EmfRecorder::objectFor(const EmfObjectTable::Value& v)
{
    // Only a slot the table reports as newly created gets a create record; a reused value costs no
    // bytes.
    auto slot = objects_.obtain(v, [this](std::uint32_t i) { return inUse(i); });
    if (slot.created)
        writeCreate(slot.index, v);
    return slot.index;
}

void EmfRecorder::select(std::uint32_t& selected, std::uint32_t index)
{
    // Skips the record when the object is already selected.
    if (selected == index)
        return;
    value(EMR_SELECTOBJECT, index);
    selected = index;
}

void EmfRecorder::writeCreate(std::uint32_t index, const EmfObjectTable::Value& v)
{
    if (auto* f = std::get_if<Font>(&v))
        writeCreateFont(index, *f);
    else if (auto* p = std::get_if<Pen>(&v))
        writeCreatePen(index, *p);
    else
        writeCreateBrush(index, std::get<Brush>(v));
}

void EmfRecorder::writeCreateFont(std::uint32_t index, const Font& f)
{
    // Truncated to 31 units, so the zero padding that follows always leaves at least one NUL in
    // the 32-unit face field; a 40-character name keeps 31 units plus one zero unit.
    std::u16string face = Utf8ToUtf16(f.name).substr(0, 31);
    out_.begin(EMR_EXTCREATEFONTINDIRECTW);
    out_.u32(index);
    out_.i32(f.height);
    out_.i32(f.width);
    out_.i32(f.escapement);
    out_.i32(f.orientation);
    out_.i32(f.weight);
    out_.u8(f.italic);
    out_.u8(f.underline);
    out_.u8(f.strikeOut);
    out_.u8(f.charset);
    out_.zeros(3);  // output and clip precision, quality: defaults
    out_.u8(f.pitchAndFamily);
    out_.wide(face);
    out_.zeros(2 * (32 - face.size()));
    // The panose form of the extended font: full name, style, then zeroed version fields and
    // panose numbers.
    out_.wide(face);
    out_.zeros(2 * (64 - face.size()));
    out_.zeros(64 + 24 + 12);
    out_.end();
}

void EmfRecorder::writeCreatePen(std::uint32_t index, const Pen& p)
{
    // A plain pen has no style bits outside PS_STYLE_MASK and a kind no greater than
    // PS_INSIDEFRAME; any other pen needs the extended record.
    bool simple = (p.style & ~std::uint32_t(PS_STYLE_MASK)) == 0 && p.kind() <= PS_INSIDEFRAME;
    if (simple) {
        // The 0 placed after the width is the second coordinate of the width point.
        out_.record(EMR_CREATEPEN, { index, p.style, static_cast<std::uint32_t>(p.width), 0, colorRef(p.color) });
        return;
    }
    // The four zeros mean no bitmap offsets or sizes; the last two zeros are the hatch and the
    // count of style entries.
    out_.record(EMR_EXTCREATEPEN,
        { index, 0, 0, 0, 0, p.style, static_cast<std::uint32_t>(p.width), BS_SOLID, colorRef(p.color), 0, 0 });
}

void EmfRecorder::writeCreateBrush(std::uint32_t index, const Brush& b)
{
    if (!b.hasPattern()) {
        out_.record(EMR_CREATEBRUSHINDIRECT, { index, b.style, colorRef(b.color), b.hatch });
        return;
    }
    DibBytes dib = EncodeDib(*b.pattern);
    bool mono = b.pattern->pixelFormat() == PixelFormat::pf1bit;
    std::uint32_t bmiSize = static_cast<std::uint32_t>(dib.info.size());
    out_.begin(mono ? EMR_CREATEMONOBRUSH : EMR_CREATEDIBPATTERNBRUSHPT);
    out_.u32(index);
    out_.u32(DIB_RGB_COLORS);
    // The bitmap info starts at byte 32, just after the 8-byte record header and six 32-bit
    // fields; the bits follow it directly, so a 48-byte info puts them at 80.
    out_.u32(32);
    out_.u32(bmiSize);
    out_.u32(32 + bmiSize);
    out_.u32(static_cast<std::uint32_t>(dib.bits.size()));
    out_.bytes(dib.info);
    out_.bytes(dib.bits);
    out_.end();
}

void EmfRecorder::doSelectFont(const Font& f)
{
    // A metafile font has no colour (text takes the text colour): fonts that differ only in
    // colour are one object.
    Font key = f;
    key.color = Font {}.color;
    select(selected_.font, objectFor(key));
}

void EmfRecorder::doSelectPen(const Pen& p)
{
    // A pen that equals a stock pen is selected with the flag bit set, so no create record and no
    // table slot are used.
    for (int stock : { BLACK_PEN, WHITE_PEN, NULL_PEN }) {
        Pen s;
        if (StockPen(stock, s) && s == p)
            return select(selected_.pen, kStockObjectFlag | stock);
    }
    select(selected_.pen, objectFor(p));
}

void EmfRecorder::doSelectBrush(const Brush& b)
{
    // Brushes are checked against stock brushes the same way pens are.
    for (int stock : { WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH }) {
        Brush s;
        if (StockBrush(stock, s) && s == b)
            return select(selected_.brush, kStockObjectFlag | stock);
    }
    select(selected_.brush, objectFor(b));
}

// ---- state -----------------------------------------------------------------------------------

void EmfRecorder::doSetTextColor(Color c) { value(EMR_SETTEXTCOLOR, colorRef(c)); }
void EmfRecorder::doSetBkColor(Color c) { value(EMR_SETBKCOLOR, colorRef(c)); }
void EmfRecorder::doSetBkMode(int m) { value(EMR_SETBKMODE, m); }
void EmfRecorder::doSetTextAlign(std::uint32_t f) { value(EMR_SETTEXTALIGN, f); }
void EmfRecorder::doSetPolyFillMode(int m) { value(EMR_SETPOLYFILLMODE, m); }
void EmfRecorder::doSetROP2(int m) { value(EMR_SETROP2, m); }
void EmfRecorder::doSetStretchBltMode(int m) { value(EMR_SETSTRETCHBLTMODE, m); }
// The limit is rounded to an integer, so 10.6 is written as 11.
void EmfRecorder::doSetMiterLimit(float l) { value(EMR_SETMITERLIMIT, static_cast<std::uint32_t>(std::lround(l))); }
void EmfRecorder::doSetArcDirection(int d) { value(EMR_SETARCDIRECTION, d); }
void EmfRecorder::doSetBrushOrg(Point p) { pair(EMR_SETBRUSHORGEX, p.x, p.y); }
void EmfRecorder::doSetMapMode(int m) { value(EMR_SETMAPMODE, m); }
void EmfRecorder::doSetWindowOrg(Point p) { pair(EMR_SETWINDOWORGEX, p.x, p.y); }
void EmfRecorder::doSetWindowExt(Size s) { pair(EMR_SETWINDOWEXTEX, s.cx, s.cy); }
void EmfRecorder::doSetViewportOrg(Point p) { pair(EMR_SETVIEWPORTORGEX, p.x, p.y); }
void EmfRecorder::doSetViewportExt(Size s) { pair(EMR_SETVIEWPORTEXTEX, s.cx, s.cy); }

void EmfRecorder::doScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    // Negative numerators and denominators are written as their two's-complement bit patterns.
    out_.record(EMR_SCALEWINDOWEXTEX,
        { std::uint32_t(xNum), std::uint32_t(xDenom), std::uint32_t(yNum), std::uint32_t(yDenom) });
}

void EmfRecorder::doScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    out_.record(EMR_SCALEVIEWPORTEXTEX,
        { std::uint32_t(xNum), std::uint32_t(xDenom), std::uint32_t(yNum), std::uint32_t(yDenom) });
}

void EmfRecorder::doSetWorldTransform(const XForm& x)
{
    out_.begin(EMR_SETWORLDTRANSFORM);
    out_.xform(x);
    out_.end();
}

void EmfRecorder::doModifyWorldTransform(const XForm& x, int mode)
{
    out_.begin(EMR_MODIFYWORLDTRANSFORM);
    out_.xform(x);
    out_.u32(mode);
    out_.end();
}

void EmfRecorder::doSaveDC()
{
    out_.record(EMR_SAVEDC, {});
    // Each save pushes one selection, which keeps saved_ matched with the context's stack for
    // doRestoreDC.
    saved_.push_back(selected_);
}

void EmfRecorder::doRestoreDC(int level, int popped)
{
    value(EMR_RESTOREDC, static_cast<std::uint32_t>(level));
    // The context takes back the objects selected when that state was saved.
    std::size_t keep = saved_.size() - static_cast<std::size_t>(popped);
    selected_ = saved_[keep];
    saved_.resize(keep);
}

}  // namespace lumatype::emf
