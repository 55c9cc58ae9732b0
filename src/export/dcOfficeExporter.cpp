/*
 * Follows the export routine's nested formatting on stacks and counters, turns each mix of open
 * groups into a numbered look, and gathers text of one look into a run that the derived writer
 * receives through writeRun. Every Begin or End call clears cachedLook_, so currentLook works out
 * and numbers a look only when text arrives after a change. NewLine and EndDocument flush the
 * pending run first, so a run is always written before the line break or the package that follows
 * it. Page measures, colour hex and per-font fallback faces, cached by font name, serve the
 * derived writers.
 */
#include "export/dcOfficeExporter.h"

#include "office/XmlText.h"
#include "platform/Font.h"
#include "platform/FontManager.h"

namespace lumatype {
namespace {

// An End with no matching Begin leaves the stack as it is instead of popping an empty vector.
template <class T> void popBack(std::vector<T>& stack)
{
    if (!stack.empty())
        stack.pop_back();
}

// The colour goes through ResolveColor and is rebuilt from its red, green and blue, so stacks and
// look keys hold plain RGB values.
Color rgbOf(Color c)
{
    const Color resolved = ResolveColor(c);
    return RGBColor(GetRValue(resolved), GetGValue(resolved), GetBValue(resolved));
}

}  // namespace

bool TDCOfficeSetup::HasBand(const TDCBandParts& band)
{
    for (const auto& part : band)
        if (!part.empty())
            return true;
    return false;
}

TDCOfficeExporter::TDCOfficeExporter(std::ostream& stream, TDCOfficeSetup setup)
    : TDCExporter(stream)
    , setup_(std::move(setup))
{
}

void TDCOfficeExporter::appendEscaped(std::string& out, std::string_view text) { AppendXmlText(out, text, dropped_); }

void TDCOfficeExporter::BeginFont(std::string_view name, int)
{
    fonts_.emplace_back(name);
    cachedLook_ = -1;
}

void TDCOfficeExporter::EndFont()
{
    popBack(fonts_);
    cachedLook_ = -1;
}

void TDCOfficeExporter::BeginFontSize(int points)
{
    sizes_.push_back(points);
    cachedLook_ = -1;
}

void TDCOfficeExporter::EndFontSize()
{
    popBack(sizes_);
    cachedLook_ = -1;
}

void TDCOfficeExporter::BeginColor(Color color)
{
    colors_.push_back(rgbOf(color));
    cachedLook_ = -1;
}

void TDCOfficeExporter::EndColor()
{
    popBack(colors_);
    cachedLook_ = -1;
}

void TDCOfficeExporter::BeginBackColor(Color color)
{
    backs_.push_back(rgbOf(color));
    cachedLook_ = -1;
}

void TDCOfficeExporter::EndBackColor()
{
    popBack(backs_);
    cachedLook_ = -1;
}

void TDCOfficeExporter::BeginDocumentColor(Color color) { pageColor_ = rgbOf(color); }

void TDCOfficeExporter::BeginDocument(std::string_view title) { title_ = title; }

int TDCOfficeExporter::currentLook()
{
    if (cachedLook_ >= 0)
        return cachedLook_;
    TDCRunLook look;
    // With no group open the look is Courier New, 10 points, black; a size below 1 is raised to 1.
    look.font = fonts_.empty() ? std::string("Courier New") : fonts_.back();
    look.size = sizes_.empty() ? 10 : std::max(1, sizes_.back());
    look.bold = bold_ > 0;
    look.italic = italic_ > 0;
    look.underline = underline_ > 0;
    look.strikeOut = strikeOut_ > 0;
    look.color = colors_.empty() ? clBlack : colors_.back();
    // A background equal to the page colour counts as none, so text on the page's own colour gets
    // no shading.
    look.hasBack = !backs_.empty() && backs_.back() != pageColor_;
    look.back = look.hasBack ? backs_.back() : pageColor_;
    // The NUL after the name keeps a name ending in digits from running into the size; then size,
    // colour and background as decimals, then five flag digits, e.g. a bold-only look ends in
    // "10000".
    std::string key = look.font;
    key += '\0';
    key += std::to_string(look.size) + ',' + std::to_string(look.color) + ',' + std::to_string(look.back) + ','
        + char('0' + look.bold) + char('0' + look.italic) + char('0' + look.underline) + char('0' + look.strikeOut)
        + char('0' + look.hasBack);
    // try_emplace hands out the next index only for a new key; a key seen before keeps its first
    // number, so each look is stored once and its number never changes.
    auto [it, added] = lookKeys_.try_emplace(std::move(key), static_cast<int>(looks_.size()));
    if (added)
        looks_.push_back(std::move(look));
    cachedLook_ = it->second;
    return cachedLook_;
}

bool TDCOfficeExporter::blanksAlike(int a, int b) const
{
    const TDCRunLook& x = looks_[a];
    const TDCRunLook& y = looks_[b];
    // Colour is not compared: a blank shows none, so looks differing only in colour count as
    // alike.
    auto plain = [](const TDCRunLook& l) { return !l.underline && !l.strikeOut && !l.hasBack; };
    return plain(x) && plain(y) && x.font == y.font && x.size == y.size && x.bold == y.bold && x.italic == y.italic;
}

void TDCOfficeExporter::WriteEscapedText(std::string_view text)
{
    if (text.empty())
        return;
    const int look = currentLook();
    if (runLook_ >= 0 && look != runLook_) {
        // E.g. "int" in a keyword look followed by " " in a plain look of the same face: the blank
        // joins "int"; indentation gathered alone instead takes the look of the text after it.
        const bool blanks = text.find_first_not_of(" \t") == std::string_view::npos;
        const bool gatheredBlanks = runText_.find_first_not_of(" \t") == std::string::npos;
        if (blanks && blanksAlike(runLook_, look)) {
            runText_ += text;  // blanks take the look of the run before them
            return;
        }
        if (gatheredBlanks && blanksAlike(runLook_, look))
            runLook_ = look;  // blanks alone so far take the look of the text after them
        else
            flushRun();
    }
    if (runLook_ < 0)
        runLook_ = look;
    runText_ += text;
}

void TDCOfficeExporter::flushRun()
{
    // A run with no text is never written; the look is cleared either way.
    if (runLook_ >= 0 && !runText_.empty())
        writeRun(runLook_, runText_);
    runText_.clear();
    runLook_ = -1;
}

void TDCOfficeExporter::NewLine()
{
    flushRun();
    writeLineBreak();
}

void TDCOfficeExporter::EndDocument()
{
    flushRun();
    // The run flushed above is the last one writePackage sees; the sink gets the count only after
    // the package is written.
    writePackage(stream_);
    stream_.flush();
    if (DroppedSink)
        *DroppedSink = dropped_;
}

TDCRunLook TDCOfficeExporter::baseLook() const
{
    if (!looks_.empty())
        return looks_.front();
    TDCRunLook look;
    // With no look numbered yet, the bottom of each stack stands in; this size is not raised to 1.
    look.font = fonts_.empty() ? std::string("Courier New") : fonts_.front();
    look.size = sizes_.empty() ? 10 : sizes_.front();
    return look;
}

namespace {

std::string faceWith(const std::string& font, std::u32string_view sample)
{
    // Size 10 only makes a request to test glyph coverage.
    Font request = Font::make(font, 10);
    FontManager& fonts = FontManager::instance();
    if (fonts.hasGlyphs(request, sample))
        return font;
    std::string family = fonts.fallbackFamily(request, sample);
    return family.empty() ? font : family;
}

}  // namespace

std::string TDCOfficeExporter::eastAsianFace(const std::string& font)
{
    // One face per font name; the language at the first call for a font decides its face.
    auto [it, added] = eastAsian_.try_emplace(font);
    if (added) {
        // A character of the page's own East Asian language picks a face of its forms.
        std::u32string_view sample = language_ == "ja" ? U"\u3042\u6F22"
            : language_ == "ko"                        ? U"\uD55C\u6F22"
                                                       : U"\u6F22";
        it->second = faceWith(font, sample);
    }
    return it->second;
}

std::string TDCOfficeExporter::complexFace(const std::string& font)
{
    auto [it, added] = complex_.try_emplace(font);
    // A sample of two complex-script characters picks the fallback.
    if (added)
        it->second = faceWith(font, U"\u0627\u0628");
    return it->second;
}

long TDCOfficeExporter::tabStopTwips()
{
    const TDCRunLook base = baseLook();
    Font font = Font::make(base.font, base.size);
    font.height = -1000;  // thousandths of an em
    const long blank = FontManager::instance().measureText(u" ", font).cx;
    // blank thousandths of an em × size points × 20 twips per point × columns, rounded: 600 × 20 ×
    // 10 × 8 = 960000, plus 500, / 1000 = 960 twips; 720 when the measure comes out zero.
    const long twips = (blank * 20L * base.size * std::max(1, setup_.tabColumns) + 500) / 1000;
    return twips > 0 ? twips : 720;
}

long TDCOfficeExporter::textWidthTwips() const
{
    // E.g. 210 − 10 − 10 = 190 mm gives 190 × 1440 / 25.4 ≈ 10772 twips; never less than 1440.
    return std::max(1440L, twips(setup_.pageWidthMm - setup_.marginLeftMm - setup_.marginRightMm));
}

std::string TDCOfficeExporter::hexColor(Color rgb)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out(6, '0');
    const unsigned char parts[] = { GetRValue(rgb), GetGValue(rgb), GetBValue(rgb) };
    for (int i = 0; i < 3; ++i) {
        // High nibble, then low: a red of 0x1F writes "1F".
        out[2 * i] = digits[parts[i] >> 4];
        out[2 * i + 1] = digits[parts[i] & 15];
    }
    return out;
}

}  // namespace lumatype
