// Pictures and text boxes of the Excel writer: OBJ records with the picture's pixels in IMDATA
// and CONTINUE records, the sheet's background picture, and text boxes with their text runs.
#include "sheets/gtExXLSEng.h"

#include "engine/gtPageRecording.h"
#include "platform/Bitmap.h"
#include "sheets/gtSheetLabels.h"
#include "sheets/gtSheetRecords.h"

#include <algorithm>

namespace lumatype {

using namespace sheets;

namespace {

constexpr std::size_t kImageChunk = 2068;  // data bytes in IMDATA and in each CONTINUE
constexpr int kMaxSide = 0xFFFF;           // the core header's 16-bit width and height
constexpr std::size_t kTextBoxHead = 70;   // a text box's OBJ record before its text

// The pixels as a core-header bitmap: 12-byte header, 24-bit rows bottom-up, each padded to 4 bytes.
std::string coreBitmap(const Bitmap& bitmap)
{
    const int w = std::min(bitmap.width(), kMaxSide), h = std::min(bitmap.height(), kMaxSide);
    std::string out;
    PutU32(out, 12);
    PutU16(out, static_cast<unsigned>(w));
    PutU16(out, static_cast<unsigned>(h));
    PutU16(out, 1);
    PutU16(out, 24);
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t(3);
    out.reserve(out.size() + stride * static_cast<std::size_t>(h));
    for (int y = h - 1; y >= 0; --y) {
        const std::size_t start = out.size();
        for (int x = 0; x < w; ++x) {
            const Color c = bitmap.pixel(x, y);
            PutU8(out, GetBValue(c));
            PutU8(out, GetGValue(c));
            PutU8(out, GetRValue(c));
        }
        out.resize(start + stride, '\0');
    }
    return out;
}

void setByte(std::string& r, std::size_t at, int value) { r[at] = static_cast<char>(value & 0xFF); }

}  // namespace

std::string TgtExExcelEngine::pictureRecords(
    const Bitmap& bitmap, double x1, double y1, double x2, double y2, bool background)
{
    std::string obj = objectHead(8, x1, y1, x2, y2);
    obj.resize(60, '\0');
    setByte(obj, 34, 8);
    setByte(obj, 35, 9);
    setByte(obj, 38, 9);
    setByte(obj, 44, 9);  // a bitmap
    setByte(obj, 49, 0x3D);
    setByte(obj, 54, 1);
    if (background) {
        static const std::string name = "__BkgndObj";
        setByte(obj, 30, 10);
        PutU8(obj, static_cast<unsigned>(name.size()));
        obj += name;
        PutU8(obj, 0);
    } else {
        PutU16(obj, 0);  // no picture formula: readers look for its length here
    }
    std::string records;
    WriteRecord(records, 0x005D, obj);
    std::string pixels = coreBitmap(bitmap);
    std::string first;
    PutU16(first, 9);
    PutU16(first, 1);
    PutU32(first, static_cast<std::uint32_t>(pixels.size()));
    // One byte past the picture: readers want the record longer than the size it states.
    pixels += '\0';
    first.append(pixels, 0, std::min(kImageChunk, pixels.size()));
    WriteRecord(records, 0x007F, first);
    for (std::size_t at = kImageChunk; at < pixels.size(); at += kImageChunk)
        WriteRecord(records, 0x003C, std::string_view(pixels).substr(at, kImageChunk));
    return records;
}

void TgtExExcelEngine::RenderImage(TgtImageItem& item)
{
    // Pictures go out as bitmaps: readers take them in that form whatever the source was.
    std::unique_ptr<Bitmap> bitmap = ImageToBitmap(item);
    if (!bitmap || bitmap->isEmpty())
        return;
    CellBuffer() += pictureRecords(*bitmap, item.X, item.Y, item.X + item.Width, item.Y + item.Height);
}

void TgtExExcelEngine::RenderShapeBitmap(const Bitmap& bitmap, double x, double y)
{
    if (!bitmap.isEmpty())
        CellBuffer() += pictureRecords(bitmap, x, y, x + bitmap.width(), y + bitmap.height());
}

void TgtExExcelEngine::SheetPrologue(std::string& records)
{
    if (!BackgroundImage)
        return;
    const TgtGraphic& g = *BackgroundImage;
    const int w = std::clamp(g.Width, 1, kMaxSide), h = std::clamp(g.Height, 1, kMaxSide);
    if (g.Image && !g.Image->isEmpty())
        records += pictureRecords(*g.Image, 0, 0, g.Image->width(), g.Image->height(), true);
    else if (g.Kind == TgtGraphicKind::gkMetafile)
        records += pictureRecords(TgtPageRecording::RenderToBitmap(g.Bytes, w, h, clWhite), 0, 0, w, h, true);
}

void TgtExExcelEngine::RenderTextBox(TgtTextBoxItem& item)
{
    std::u16string text;
    for (const auto& line : item.Lines)
        text += TrimText(line);
    text = ExpandVariables(text, true);
    std::string r = objectHead(6, item.X, item.Y, item.X + item.Width, item.Y + item.Height);
    r.resize(kTextBoxHead, '\0');
    setByte(r, 34, ColorByte(clWhite));
    setByte(r, 35, ColorByte(item.Brush.color));
    setByte(r, 36, item.Brush.isNull() ? 0 : 1);
    setByte(r, 38, ColorByte(item.Pen.color));
    setByte(r, 39, static_cast<int>(item.Pen.kind()));
    setByte(r, 40, item.Pen.width);
    setByte(r, 48, 16);
    static const int horizontal[] = { 2, 6, 4, 14 };
    static const int vertical[] = { 16, 32, 48 };
    setByte(r, 54, horizontal[std::min<int>(item.HorzAlignment, 3)] + vertical[std::min<int>(item.VertAlignment, 2)]);
    // The two formatting runs follow the text; its length (bytes 44-45 and the second run's
    // start) is known once the workbook's code page is.
    PutU16(r, 0);
    PutU16(r, static_cast<unsigned>(FontRecordIndex(item.Font)));
    PutU32(r, 0);
    PutU16(r, 0);
    PutU16(r, 0);
    PutU32(r, 0);
    AppendPendingObjectText(r, text);
}

std::string TgtExExcelEngine::EncodeObjectText(std::string& head, std::u16string_view text, int codePage)
{
    std::string bytes = TgtCustomExcelEngine::EncodeObjectText(head, text, codePage);
    std::string runs = head.substr(kTextBoxHead);
    head.resize(kTextBoxHead);
    const unsigned n = static_cast<unsigned>(bytes.size());
    setByte(head, 44, static_cast<int>(n & 0xFF));
    setByte(head, 45, static_cast<int>(n >> 8));
    setByte(runs, 8, static_cast<int>(n & 0xFF));
    setByte(runs, 9, static_cast<int>(n >> 8));
    return bytes + runs;
}

}  // namespace lumatype
