// Text items: the font, the position, the background, the text object, underline and
// strikeout, and the link annotations of addresses found in the text.
#include "pdf/gtCstPDFEng.h"

#include "pdf/gtCstPDFEng_doc.h"
#include "pdf/gtCstPDFEng_format.h"
#include "pdf/gtPDFContent.h"
#include "platform/CodePage.h"
#include "platform/FontManager.h"
#include "platform/ScriptCharset.h"
#include "platform/SystemInfo.h"
#include "platform/TextShaping.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace lumatype {

using namespace pdf;

namespace {

// The 8-bit codes of a simple font's text, one byte per character.
std::string SimpleBytes(std::u16string_view text, std::uint8_t charset)
{
    if (charset == SYMBOL_CHARSET) {
        std::string out;
        for (char16_t c : text)
            out += static_cast<char>(c & 0xFF);
        return out;
    }
    const int codePage = CharsetCodePage(charset);
    // One conversion for the line; character by character only when it does not give one byte
    // per character.
    std::string whole = UnicodeToCodePage(text, codePage);
    if (whole.size() == text.size())
        return whole;
    std::string out;
    for (char16_t c : text) {
        std::string b = UnicodeToCodePage(std::u16string_view(&c, 1), codePage);
        out += b.size() == 1 ? b[0] : '?';
    }
    return out;
}

// Whether every character is in the code page of a simple font's character set.
bool Encodable(std::u16string_view text, std::uint8_t charset)
{
    if (charset == SYMBOL_CHARSET)
        return true;
    return std::all_of(text.begin(), text.end(), [&](char16_t c) { return c < 0x80 || CharsetHolds(charset, c); });
}

std::u16string Trim(std::u16string_view s)
{
    size_t a = s.find_first_not_of(u" \t\r\n"), b = s.find_last_not_of(u" \t\r\n");
    return a == std::u16string_view::npos ? std::u16string() : std::u16string(s.substr(a, b - a + 1));
}

// The widths of a font's characters below 256 measured so far (NaN: not yet).
std::array<double, 256>& LowCharWidths(PdfDocument& d, int fontIndex)
{
    auto& low = d.lowCharWidths;
    if (low.size() <= static_cast<size_t>(fontIndex)) {
        std::array<double, 256> unknown;
        unknown.fill(std::numeric_limits<double>::quiet_NaN());
        low.resize(static_cast<size_t>(fontIndex) + 1, unknown);
    }
    return low[static_cast<size_t>(fontIndex)];
}

// A number as its bits: keys compare values exactly (0 and -0 apart).
std::uint64_t Bits(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// What the start of a plain text object is made of (its text left empty).
PdfDocument::TextStart TextStartKey(int font, int renderMode, int rise, Color color, double size, double spacing)
{
    return { font, renderMode, rise, ResolveColor(color), Bits(size), Bits(spacing), {} };
}

// The start `key` names: copied from its slot, or written by `write` and kept there.
template <class Write> void WriteTextStart(PdfDocument& d, PdfDocument::TextStart key, const Write& write)
{
    const std::uint64_t mix = (static_cast<std::uint64_t>(key.color) << 32 ^ static_cast<std::uint64_t>(key.font)
        ^ key.spacingBits ^ key.sizeBits >> 7 ^ static_cast<std::uint64_t>(key.renderMode << 4 | key.rise) << 40);
    static_assert(std::tuple_size_v<decltype(d.textStarts)> == 32, "the slot is the hash's top five bits");
    PdfDocument::TextStart& slot = d.textStarts[(mix * 0x9E3779B97F4A7C15ull) >> 59];
    if (slot == key) {
        d.page.content.raw(slot.text);
        return;
    }
    const std::size_t from = d.page.content.text().size();
    write();
    key.text.assign(d.page.content.text().substr(from));
    slot = std::move(key);
}

}  // namespace

double TgtCustomPDFEngine::CharWidth(int fontIndex, const lumatype::Font& font, char16_t ch)
{
    // The width of one character alone, measured once per font of the list.
    if (ch < 256 && fontIndex >= 0) {
        double& width = LowCharWidths(Doc(), fontIndex)[ch];
        if (std::isnan(width))
            width = MeasureText(std::u16string(1, ch), font).cx;
        return width;
    }
    auto& cache = Doc().charWidths;
    const uint64_t key = static_cast<uint64_t>(fontIndex) << 16 | ch;
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, MeasureText(std::u16string(1, ch), font).cx).first;
    return it->second;
}

int TgtCustomPDFEngine::FontIndex(const lumatype::Font& font, bool glyphAddressed)
{
    PdfDocument& d = Doc();
    auto& fonts = d.fonts;
    // Runs of text mostly repeat the font before them: the search's answer for the same key
    // over the same list is kept.
    auto& last = d.lastFontIndex;
    if (last.index >= 0 && last.listSize == fonts.size() && last.glyphAddressed == glyphAddressed
        && last.charset == font.charset && last.bold == font.bold() && last.italic == font.italic
        && last.name == font.name)
        return last.index;
    for (size_t i = fonts.size(); i-- > 0;)
        if (fonts[i]->Match(font, glyphAddressed)) {
            last = { font.name, font.charset, font.bold(), font.italic, glyphAddressed, fonts.size(),
                static_cast<int>(i) };
            return static_cast<int>(i);
        }
    const int number = Doc().objects.allocate();
    fonts.push_back(
        std::make_unique<TgtPDFFont>(font, Preferences().EmbedTrueTypeFonts == etfSubset, number, glyphAddressed));
    return static_cast<int>(fonts.size() - 1);
}

void TgtCustomPDFEngine::RenderText(TgtTextItem& item)
{
    if (item.Lines.empty())
        return;
    PdfDocument& d = Doc();
    // The item's own line, unless variables are expanded or a line end is cut off: then a copy.
    const std::u16string* itemLine = &item.Lines.front();
    std::u16string changed;
    // Every variable starts with "<%"; without one the expansion would give the text back.
    if (itemLine->find(u"<%") != std::u16string::npos) {
        changed = ExpandVariables(*itemLine, true);
        itemLine = &changed;
    }
    if (itemLine->size() >= 2 && itemLine->compare(itemLine->size() - 2, 2, u"\r\n") == 0) {
        if (itemLine != &changed)
            changed = *itemLine;
        changed.resize(changed.size() - 2);
        itemLine = &changed;
    }
    const std::u16string& line = *itemLine;

    lumatype::Font font = item.Font;
    auto spelling = d.fontSpelling.find(font.name);
    if (spelling == d.fontSpelling.end())
        spelling = d.fontSpelling.emplace(font.name, FontManager::instance().installedSpelling(font.name)).first;
    font.name = spelling->second;
    // Text a simple font of the item's face cannot show as its characters is written as glyphs
    // of composite fonts, one for each face it is drawn in.
    const bool shaped = !IsSimpleCharset(font.charset) || !Encodable(line, font.charset)
        || !FontManager::instance().drawsPlainly(font, line, item.RightToLeft);
    // The shaping keeps the set: its language picks the faces of characters the face lacks.
    const lumatype::Font scriptFont = font;
    if (shaped)
        font.charset = DEFAULT_CHARSET;
    const int index = FontIndex(font, shaped);
    TgtPDFFont& pdfFont = *d.fonts[static_cast<size_t>(index)];

    const int ppi = PPI();
    const double pts = PTS();
    // The interpreter's measure serves when it is of this very line in this very font.
    const bool measured = item.MeasuredExtent && itemLine == &item.Lines.front() && font == item.Font;
    const Size extent = measured ? *item.MeasuredExtent : MeasureText(line, font);
    double size = std::abs(font.size(ppi));
    const std::string bytes = pdfFont.Simple() ? SimpleBytes(line, font.charset) : std::string();
    double widthSum = 0;
    for (unsigned char c : bytes)
        if (c > 31)
            widthSum += pdfFont.Width(c);
    double tc = extent.cx * 72.0 / ppi - widthSum * size / 1000;
    if (tc != 0 && !line.empty())
        tc /= static_cast<double>(line.size());
    if (ppi != 96 && !item.FromMetafile) {
        size /= ppi / 96.0;
        tc /= ppi / 96.0;
    }

    const double left = X(item.X), top = Y(item.Y);
    const TgtPDFFont::Decoration deco = pdfFont.DecorationAt(size);
    const double dBase = size - (item.FromMetafile ? pdfFont.BaselineRuleAt(size) : 0);
    const double a = item.Angle * std::numbers::pi / 180;
    const double sinA = std::sin(a), cosA = std::cos(a);
    const double x = left + dBase * sinA, y = top - dBase * cosA;
    PdfContent& c = d.page.content;

    if (item.Brush.style == BS_SOLID || item.Brush.style == BS_HATCHED) {
        // The background: the text cell, turned with the text.
        const double w = extent.cx * pts, h = extent.cy * pts;
        auto corner = [&](double along, double down) {
            c.point(left + along * cosA + down * sinA, top + along * sinA - down * cosA);
        };
        c.newline().newline().op("q").newline();
        AppendBrush(c, item.Brush);
        corner(0, 0);
        c.op("m");
        corner(w, 0);
        c.op("l");
        corner(w, h);
        c.op("l");
        corner(0, h);
        c.op("l").raw("  ").op("f").newline().op("Q").newline();
    }
    // The text object's start: its clip, rendering mode, rise, colour and font. Runs of
    // operators that follow a blank or a line end are written as one piece.
    auto begin = [&](auto setFont) {
        c.raw("\r\n q ");
        if (item.HasClipRect) {
            const RectF& r = item.ClipRect;
            c.point(X(r.left), Y(r.bottom)).point(X(r.right) - X(r.left), Y(r.top) - Y(r.bottom));
            c.op("re").op("W").op("n").newline();
        }
        c.raw("BT\r\n").integer(static_cast<int>(item.TextEffects.TextRenderMode)).op("Tr");
        if (item.TextEffects.TextRise == TgtTextRise::trSuperscript)
            c.num(size / 2).op("Ts");
        else if (item.TextEffects.TextRise == TgtTextRise::trSubscript)
            c.num(-size / 2).op("Ts");
        char fontName[16] = { 'F' };
        const char* nameEnd = std::to_chars(fontName + 1, fontName + sizeof fontName, index).ptr;
        c.newline().color(font.color).op("rg").newline().name(std::string_view(fontName, nameEnd - fontName));
        setFont();
    };

    const bool rotated = item.Angle != 0 && item.Angle != 360;
    double drawnWidth = extent.cx;
    if (shaped) {
        drawnWidth = RenderShapedText(item, scriptFont, line, x, y, size, [&] { begin([] {}); });
    } else if (pdfFont.Simple()) {
        auto start = [&] {
            begin([&] {
                auto& written = d.lastTextSize;
                if (written.size != size) {
                    written.size = size;
                    written.text.clear();
                    written.text.num(size);
                }
                c.append(written.text).raw(" Tf\r\n ").num(tc).raw(" Tc 0 Tw\r\n");
            });
        };
        // Without a clip the start's bytes follow from its key alone.
        if (item.HasClipRect)
            start();
        else
            WriteTextStart(
                d, TextStartKey(index, static_cast<int>(item.TextEffects.TextRenderMode),
                    static_cast<int>(item.TextEffects.TextRise), font.color, size, tc),
                start);
        if (rotated) {
            c.num(cosA).num(sinA).num(-sinA).num(cosA).num(x).num(y).op("Tm").raw(" ").newline().literal(bytes).op(
                "Tj");
        } else if (!item.CharAdvances.empty()) {
            // Groups of characters placed as measured, each closed by the correction that
            // moves the next one to its recorded advance.
            c.point(x, y).raw(" Td\r\n[");
            size_t group = 0;  // where the group being gathered starts
            // The widths measured so far, read here and filled in by CharWidth.
            const std::array<double, 256>& measured = LowCharWidths(d, index);
            for (size_t j = 0; j < bytes.size(); ++j) {
                const double advance = j < item.CharAdvances.size() ? item.CharAdvances[j] : 0;
                const char16_t ch = line[j];
                const double w = ch < 256 && !std::isnan(measured[ch]) ? measured[ch] : CharWidth(index, font, ch);
                const double adj = size > 0 ? -1000 * pts * (advance - w) / size : 0;
                if (std::abs(adj) >= 0.00005 || j + 1 == bytes.size()) {
                    c.shown(std::string_view(bytes).substr(group, j + 1 - group), adj);
                    group = j + 1;
                }
            }
            c.raw(" ]TJ ");
        } else {
            c.point(x, y).op("Td").newline().literal(bytes).op("Tj");
        }
        c.raw("\r\nET Q ");
        if (Preferences().EmbedTrueTypeFonts == etfSubset
            && std::find(FontEmbedExcludeList.begin(), FontEmbedExcludeList.end(), font.name)
                == FontEmbedExcludeList.end()
            && pdfFont.Info().FontKind == TgtPDFFontInfo::fkTrueType)
            pdfFont.MarkUsed(line);
    }

    const double len = drawnWidth * pts * (item.FromMetafile ? 1.0 : 96.0 / ppi);
    auto decoration = [&](double thickness, double position) {
        const double dd = dBase - position;
        const double x1 = left + dd * sinA, y1 = top - dd * cosA;
        c.newline().op("q").newline().color(font.color).op("RG").num(thickness).op("w");
        c.point(x1, y1).op("m").point(x1 + len * cosA, y1 + len * sinA).op("l").op("S").newline().op("Q");
    };
    if (font.underline)
        decoration(deco.UnderlineSize, deco.UnderlinePosition);
    if (font.strikeOut)
        decoration(deco.StrikeoutSize, deco.StrikeoutPosition);
    c.newline();

    if (Preferences().ActiveHyperLinks && item.Angle % 360 == 0)
        WriteLinks(item, line, left, top, extent.cy * pts);
}

void TgtCustomPDFEngine::WriteLinks(
    const TgtTextItem& item, const std::u16string& line, double left, double top, double height)
{
    PdfDocument& d = Doc();
    const double pts = PTS();
    int start = 0;
    for (;;) {
        int pos = start;
        const std::u16string link = FindLink(line, pos);
        if (link.empty() || pos < 1)
            break;
        const std::u16string trimmed = Trim(link);
        const int number = d.objects.allocate();
        d.page.annotRefs += " " + PdfRef(number);
        const double x1 = left + pts * MeasureText(line.substr(0, static_cast<size_t>(pos - 1)), item.Font).cx;
        const double x2 = x1 + pts * MeasureText(trimmed, item.Font).cx;
        const std::string ansi = UnicodeToCodePage(trimmed, ansiCodePage());
        const PdfOutput out = d.output(Compression);
        std::string action;
        if (ansi.find('@') != std::string::npos) {
            action = "/S/URI /URI<" + HexString(out.EncryptString("mailto:" + ansi, number)) + ">\r\n";
        } else if (ansi.find(":\\") != std::string::npos) {
            std::string path = ansi;
            path.replace(path.find(":\\"), 2, "/");
            std::replace(path.begin(), path.end(), '\\', '/');
            if (path.find('/') != std::string::npos && path.find("..") == std::string::npos)
                path = "/" + path;
            action = "/Type /Action/S /Launch/F <" + HexString(out.EncryptString(path, number)) + "> /NewWindow true";
        } else {
            action = "/S/URI /URI<" + HexString(out.EncryptString(ansi, number)) + ">\r\n";
        }
        d.objects.writeObject("/Type/Annot/Border []/H/I/Subtype/Link/F 0/C [11 00 01]/Rect [" + FormatPdfNumber(x1)
                + " " + FormatPdfNumber(top) + " " + FormatPdfNumber(x2) + " " + FormatPdfNumber(top - height)
                + "]\r\n/A\r\n<<\r\n" + action + ">>",
            number);
        start = pos + static_cast<int>(link.size());
        if (start > static_cast<int>(line.size()))
            break;
    }
}

}  // namespace lumatype
