#include "pdf/gtPDFFont_output.h"

#include "pdf/gtCstPDFEng_format.h"
#include "pdf/gtPDFFont_subset.h"

#include <algorithm>
#include <cstdio>

namespace lumatype::pdf {
namespace {

const char* const kSubsetPrefix = "WYOIAS+";

bool Excluded(const TgtPDFFont& font, const PdfFontSettings& settings)
{
    const auto& list = settings.excludeList;
    return std::find(list.begin(), list.end(), font.SourceFont().name) != list.end();
}

std::string Metrics(const TgtPDFFontInfo& i, const char* bboxKey)
{
    char bbox[96];
    std::snprintf(
        bbox, sizeof bbox, "%s[%d %d %d %d]", bboxKey, i.FontBBox[0], i.FontBBox[1], i.FontBBox[2], i.FontBBox[3]);
    return std::string(bbox) + "/Ascent " + std::to_string(i.Ascent) + "/Descent " + std::to_string(i.Descent)
        + "/CapHeight " + std::to_string(i.CapHeight) + "/AvgWidth " + std::to_string(i.AvgWidth) + "/MaxWidth "
        + std::to_string(i.MaxWidth);
}

std::string WidthsArray(const TgtPDFFontInfo& i)
{
    std::string w;
    for (int c = 32; c <= 255; ++c) {
        if (c > 32)
            w += ' ';
        w += std::to_string(i.Widths[static_cast<size_t>(c)]);
    }
    return "/FirstChar 32/LastChar 255/Widths [" + w + "]";
}

// The program object F (and its length object when compressing).
void WriteProgram(PdfOutput& out, TgtPDFFont& font, int number, const PdfFontSettings& settings)
{
    std::string program = font.FontFileBytes();
    if (settings.embed == etfSubset && !program.empty())
        program = SubsetTrueTypeFont(program, font.UsedGlyphs()).bytes;
    const std::string packed = out.EncryptStream(Compress(program, out.compression), number);
    std::string dict = "/Length1 " + std::to_string(program.size()) + "/Length\r\n";
    int length = 0;
    if (out.compression.Enabled) {
        length = out.objects.allocate();
        dict += PdfRef(length) + "/Filter/FlateDecode";
    } else {
        dict += std::to_string(packed.size());
    }
    out.objects.writeStreamObject(dict, number, packed);
    if (length)
        out.objects.writeObject(std::to_string(packed.size()), length);
}

void WriteSimple(PdfOutput& out, TgtPDFFont& font, int index, const PdfFontSettings& settings)
{
    const TgtPDFFontInfo& i = font.Info();
    const std::string name = PdfName(font.BaseFontName());
    const std::string encoding = FontEncodingName(settings.encoding);
    const int descriptor = out.objects.allocate();
    const std::string ref = "/FontDescriptor " + PdfRef(descriptor) + "\r\n";
    if (i.FontKind != TgtPDFFontInfo::fkTrueType) {
        out.objects.writeObject("/Type /Font/Subtype /Type1/Name /F" + std::to_string(index) + "/BaseFont /" + name
                + "/Encoding /" + encoding + WidthsArray(i) + ref,
            i.ObjectNumber);
        out.objects.writeObject("/Type /FontDescriptor/FontName /" + name + "/Flags " + std::to_string(i.Flags)
                + Metrics(i, "/FontBBox") + "/StemH " + std::to_string(i.StemV) + "/StemV " + std::to_string(i.StemV)
                + "\r\n",
            descriptor);
        return;
    }
    const bool embed = EmbedsProgram(font, settings);
    const std::string prefix = font.SubsetFlag() && !Excluded(font, settings) ? kSubsetPrefix : "";
    out.objects.writeObject("/Type /Font/Subtype /TrueType/Name /F" + std::to_string(index) + "/BaseFont /" + prefix
            + name + " /Encoding /" + encoding + WidthsArray(i) + ref,
        i.ObjectNumber);
    const int program = embed ? out.objects.allocate() : 0;
    out.objects.writeObject("/Type /FontDescriptor/FontName /" + prefix + name + " /Flags " + std::to_string(i.Flags)
            + Metrics(i, "/FontBBox") + "/MissingWidth " + std::to_string(i.MaxWidth) + "/StemH "
            + std::to_string(i.StemV) + "/StemV " + std::to_string(i.StemV) + "/ItalicAngle "
            + std::to_string(i.ItalicAngle) + (embed ? "/FontFile2 " + PdfRef(program) : "") + "\r\n",
        descriptor);
    if (embed)
        WriteProgram(out, font, program, settings);
}

std::string WidthRanges(const TgtPDFFont& font)
{
    const auto& w = font.GlyphWidths();
    std::string out;
    for (size_t g = 1; g < w.size();) {
        size_t last = g;
        while (last + 1 < w.size() && w[last + 1] == w[g])
            ++last;
        out += std::to_string(g) + " " + std::to_string(last) + " " + std::to_string(w[g]) + " ";
        g = last + 1;
    }
    return out;
}

// A fixed-pitch face may still hold glyphs of other widths (the double-width CJK glyphs of a
// coding font): the widths are listed unless every glyph has the default width.
bool NeedsWidthRanges(const TgtPDFFont& font)
{
    if (!font.Info().FixedPitch)
        return true;
    const auto& w = font.GlyphWidths();
    return std::any_of(w.begin() + std::min<std::ptrdiff_t>(1, std::ssize(w)), w.end(),
        [&](int width) { return width != font.Info().MaxWidth; });
}

void WriteComposite(PdfOutput& out, TgtPDFFont& font, int index, const PdfFontSettings& requested)
{
    // The glyph numbers of a composite font mean nothing without its program (a reader draws other
    // glyphs or none), so its used glyphs are embedded even when embedding is off.
    PdfFontSettings settings = requested;
    if (settings.embed == etfNone)
        settings.embed = etfSubset;
    const TgtPDFFontInfo& i = font.Info();
    const std::string name = PdfName(font.BaseFontName());
    const int descendant = out.objects.allocate(), descriptor = out.objects.allocate(), cmap = out.objects.allocate();
    const bool embed = EmbedsProgram(font, settings);
    const bool subsetName = font.SubsetFlag() || (embed && requested.embed == etfNone);
    const std::string baseFont = std::string(subsetName ? "/BaseFont/WYOIAS+" : "/BaseFont/") + name;
    out.objects.writeObject("/Type/Font/Subtype/Type0/Name/F" + std::to_string(index) + baseFont
            + "/Encoding/Identity-H/ToUnicode " + PdfRef(cmap) + "/DescendantFonts [" + PdfRef(descendant) + "]\r\n",
        i.ObjectNumber);
    out.objects.writeObject("/Type/Font/Subtype/CIDFontType2" + baseFont + "/FontDescriptor " + PdfRef(descriptor)
            + "/CIDSystemInfo\r\n<<\r\n/Registry<" + HexString(out.EncryptString("Adobe", descendant)) + ">/Ordering<"
            + HexString(out.EncryptString("Identity", descendant)) + ">/Supplement 0\r\n>>\r\n"
            + (NeedsWidthRanges(font) ? "/W [" + WidthRanges(font) + "]" : "") + "/DW " + std::to_string(i.MaxWidth)
            + "/CIDToGIDMap/Identity",
        descendant);
    const int program = embed ? out.objects.allocate() : 0;
    out.objects.writeObject(std::string("/Type/FontDescriptor") + (subsetName ? "/FontName/WYOIAS+" : "/FontName/")
            + name + "/Flags " + std::to_string(i.Flags) + Metrics(i, "/FontBBox ") + "/MissingWidth "
            + std::to_string(i.MaxWidth) + "/StemV " + std::to_string(i.StemV) + "/ItalicAngle "
            + std::to_string(i.ItalicAngle) + (embed ? "/FontFile2 " + PdfRef(program) : "") + "\r\n",
        descriptor);
    out.WriteStreamWithLengthObject("", cmap, IdentityCMap(font));
    if (embed)
        WriteProgram(out, font, program, settings);
}

}  // namespace

bool EmbedsProgram(const TgtPDFFont& font, const PdfFontSettings& settings)
{
    return font.Info().FontKind == TgtPDFFontInfo::fkTrueType && settings.embed != etfNone && !Excluded(font, settings);
}

std::string IdentityCMap(const TgtPDFFont& font)
{
    const auto& glyphs = font.MapGlyphs();
    const auto& codes = font.MapCodes();
    const auto& drawn = font.GlyphTexts();
    if (font.GlyphAddressed() ? drawn.empty() : glyphs.empty())
        return {};
    std::uint32_t lo = 0, hi = 0;
    if (font.GlyphAddressed()) {
        lo = drawn.begin()->first;
        hi = drawn.rbegin()->first;
    } else {
        const auto [min, max] = std::minmax_element(glyphs.begin(), glyphs.end());
        lo = *min;
        hi = *max;
    }
    std::string s = "%!PS-Adobe-3.0 Resource-CMap\r\n%%DocumentNeededResources: ProcSet (CIDInit)\r\n"
                    "%%IncludeResource: ProcSet (CIDInit)\r\n%%BeginResource: CMap (Identity-H)\r\n"
                    "%%Title: (Identity-H Adobe Identity 0)\r\n%%Version: 10.001\r\n"
                    "%%Copyright: Code map of a composite font, written by Lumatype.\r\n"
                    "%%Copyright: It maps glyph numbers to the characters they show.\r\n%%EndComments\r\n\r\n"
                    "/CIDInit /ProcSet findresource begin\r\n\r\n12 dict begin\r\n\r\nbegincmap\r\n\r\n"
                    "/CIDSystemInfo 3 dict dup begin\r\n  /Registry (Adobe) def\r\n  /Ordering (Identity) def\r\n"
                    "  /Supplement 0 def\r\nend def\r\n\r\n/CMapName /Identity-H def\r\n/CMapVersion 10.001 def\r\n"
                    "/CMapType 1 def\r\n\r\n/XUID [1 10 25404 9999] def\r\n\r\n/WMode 0 def\r\n\r\n"
                    "1 begincodespacerange\r\n<"
        + Hex4(lo) + "> <" + Hex4(hi) + ">\r\nendcodespacerange\r\n\r\n";
    // Glyph number to the character it shows, as a text extractor reads it: UTF-16BE in
    // blocks of at most 100 entries.
    auto utf16 = [&](uint32_t code) {
        if (code < 0x10000)
            return Hex4(code);
        code -= 0x10000;
        return Hex4(0xD800 + (code >> 10)) + Hex4(0xDC00 + (code & 0x3FF));
    };
    if (font.GlyphAddressed()) {
        // Each glyph names the characters of the source it was first drawn for.
        std::vector<std::pair<std::uint16_t, std::u16string>> entries;
        for (const auto& [glyph, text] : drawn)
            if (!text.empty())
                entries.emplace_back(glyph, text);
        for (size_t from = 0; from < entries.size(); from += 100) {
            const size_t to = std::min(entries.size(), from + 100);
            s += std::to_string(to - from) + " beginbfchar\r\n";
            for (size_t k = from; k < to; ++k) {
                s += "<" + Hex4(entries[k].first) + "> <";
                for (char16_t unit : entries[k].second)
                    s += Hex4(unit);
                s += ">\r\n";
            }
            s += "endbfchar\r\n";
        }
    }
    for (size_t from = 0; !font.GlyphAddressed() && from < glyphs.size(); from += 100) {
        const size_t to = std::min(glyphs.size(), from + 100);
        s += std::to_string(to - from) + " beginbfrange\r\n";
        for (size_t k = from; k < to; ++k)
            s += "<" + Hex4(glyphs[k]) + "> <" + Hex4(glyphs[k]) + "> <" + utf16(codes[k]) + ">\r\n";
        s += "endbfrange\r\n";
    }
    s += "endcmap\r\nCMapName currentdict /CMap defineresource pop\r\nend\r\nend\r\n\r\n"
         "%%EndResource\r\n%%EOF";
    return s;
}

void WriteFont(PdfOutput& out, TgtPDFFont& font, int index, const PdfFontSettings& settings)
{
    if (font.Simple()) {
        WriteSimple(out, font, index, settings);
        return;
    }
    if (font.Composite()) {
        WriteComposite(out, font, index, settings);
        return;
    }
    out.objects.writeObject("/Type/Font/Subtype /Type1/Name /F" + std::to_string(index) + "/BaseFont /"
            + PdfName(font.BaseFontName()) + "/Encoding /" + FontEncodingName(settings.encoding) + "\r\n",
        font.Info().ObjectNumber);
}

}  // namespace lumatype::pdf
